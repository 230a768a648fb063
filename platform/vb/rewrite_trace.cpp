/*
 * Records and later checks a rewrite in place by block hashes. NewContent hashes the new content
 * as it streams in, and TraceRewrite adds the file's identity and the hashes of its old blocks,
 * read through TraceOld. Judge cuts a later file into blocks, plus a cut where the new content
 * ends, and accepts each piece only if it is new, old (IsOldPiece) or zeros. IsNewContent checks a
 * whole buffer against the new block hashes.
 */
#include "platform/vb/rewrite_trace.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace vb::save {
namespace {

bool AllZero(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; });
}

std::string_view Piece(std::string_view bytes, std::uint64_t from, std::uint64_t to) {
  return bytes.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

// Reads the old content a chunk of blocks at a time into the trace; false when it cannot be read.
bool TraceOld(int fd, RewriteTrace& trace) {
  const std::uint64_t block = trace.block;
  const std::uint64_t newLength = trace.newLength;
  // The new end falls inside an old block only when the file shrinks to a length that is not a
  // block multiple.
  const bool splits = newLength < trace.oldLength && newLength % block != 0;
  // The chunk holds 256 whole blocks, so every block except possibly the file's last is hashed
  // whole.
  std::string chunk(256 * block, '\0');
  std::uint64_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    const std::string_view read(chunk.data(), static_cast<std::size_t>(n));
    for (std::uint64_t p = 0; p < read.size(); p += block) {
      const std::string_view piece = Piece(read, p, std::min<std::uint64_t>(p + block, read.size()));
      trace.oldBlocks.push_back(PieceHash(piece));
      const std::uint64_t start = at + p;
      if (splits && start / block == newLength / block) {
        // With block 4096 and new length 5000, the block at 4096 is hashed as the head [4096,5000)
        // and the tail [5000,8192).
        trace.oldHead = PieceHash(piece.substr(0, newLength - start));
        trace.oldTail = PieceHash(piece.substr(newLength - start));
      }
    }
    at += static_cast<std::uint64_t>(n);
    // A read that ends inside a block ends the content (the chunk is whole blocks).
    if (n == 0 || read.size() % block != 0) break;
  }
  // Overrides the stat size, so later checks use the bytes actually read.
  trace.oldLength = at;  // what was there to read, should the file have changed meanwhile
  return true;
}

bool IsNewPiece(const RewriteTrace& t, std::uint64_t from, std::uint64_t to, std::string_view piece) {
  const std::uint64_t i = from / t.block;
  // The index check keeps a piece past the new blocks from indexing out of range.
  return from % t.block == 0 && to == std::min<std::uint64_t>(from + t.block, t.newLength) &&
         i < t.newBlocks.size() && PieceHash(piece) == t.newBlocks[i];
}

// Whether file[from, to) is the old content there, padded with zeros past its end.
bool IsOldPiece(const RewriteTrace& t, std::string_view file, std::uint64_t from, std::uint64_t to) {
  // Past the old end, a reserved length holds only zeros.
  if (from >= t.oldLength) return AllZero(Piece(file, from, to));
  // With unknown old content, any piece inside the old length counts as old.
  if (!t.oldKnown) return true;
  const std::uint64_t start = from / t.block * t.block;
  const std::uint64_t oldEnd = std::min<std::uint64_t>(t.oldLength, start + t.block);
  // Cut where the new content ends, inside the old block: its old head.
  if (to < oldEnd) return from == start && to == t.newLength && PieceHash(Piece(file, from, to)) == t.oldHead;
  std::uint64_t expected = 0;
  if (from == start) {
    expected = t.oldBlocks[from / t.block];
  } else if (from == t.newLength) {
    // A piece starting at the new length mid-block is the tail, such as [5000,8192), whose hash
    // was taken to the old block's end.
    expected = t.oldTail;
  } else {
    return false;
  }
  // Bytes between the old end and the piece's end must be the zero padding.
  return PieceHash(Piece(file, from, oldEnd)) == expected && AllZero(Piece(file, oldEnd, to));
}

}  // namespace

std::uint64_t PieceHash(std::string_view bytes) {
  // Seeding with the length keeps the zero padding of a short last word from matching a longer run
  // of zeros.
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
  std::size_t i = 0;
  const auto mix = [&h](std::uint64_t word) {
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  };
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    // memcpy reads unaligned words in the machine's byte order.
    std::memcpy(&word, bytes.data() + i, 8);
    mix(word);
  }
  if (i < bytes.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, bytes.size() - i);
    mix(word);
  }
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

void NewContent::Put(std::string_view bytes) {
  length_ += bytes.size();
  if (!partial_.empty()) {
    // Completes the held partial block first; if the input runs out before the block is full, the
    // bytes wait for the next Put.
    const std::size_t fill = std::min<std::size_t>(block_ - partial_.size(), bytes.size());
    partial_.append(bytes.substr(0, fill));
    bytes.remove_prefix(fill);
    if (partial_.size() < block_) return;
    blocks_.push_back(PieceHash(partial_));
    partial_.clear();
  }
  for (; bytes.size() >= block_; bytes.remove_prefix(block_)) blocks_.push_back(PieceHash(bytes.substr(0, block_)));
  // With block 4096, Put(5000) keeps one hash and 904 bytes, and a following Put(3192) completes
  // the second block and leaves nothing held.
  partial_.assign(bytes);
}

RewriteTrace TraceRewrite(int fd, const struct stat& st, NewContent content) {
  RewriteTrace trace;
  trace.device = static_cast<std::uint64_t>(st.st_dev);
  trace.inode = static_cast<std::uint64_t>(st.st_ino);
  trace.oldLength = static_cast<std::uint64_t>(st.st_size);
  trace.newLength = content.length_;
  trace.newBlocks = std::move(content.blocks_);
  // The held partial block becomes the last hash, so there are ceil(newLength / block) hashes.
  if (!content.partial_.empty()) trace.newBlocks.push_back(PieceHash(content.partial_));
  if (!TraceOld(fd, trace)) {
    trace.oldKnown = false;
    // Without old hashes, IsOldPiece passes any piece inside the old length.
    trace.oldBlocks.clear();
  }
  return trace;
}

Standing Judge(const RewriteTrace& t, std::string_view file) {
  const std::uint64_t size = file.size();
  // A cut-short rewrite leaves a length between the old and new lengths.
  if (size < std::min(t.oldLength, t.newLength) || size > std::max(t.oldLength, t.newLength)) return Standing::kChanged;
  bool allNew = size == t.newLength;
  // The file in pieces: its blocks, the one where the new content ends cut there.
  for (std::uint64_t from = 0, to = 0; from < size; from = to) {
    to = std::min<std::uint64_t>((from / t.block + 1) * t.block, size);
    // Cuts the piece at the new length, so the new content's last block can match its own hash.
    if (from < t.newLength && t.newLength < to) to = t.newLength;
    const std::string_view piece = Piece(file, from, to);
    if (IsNewPiece(t, from, to, piece)) continue;
    allNew = false;
    // A block the disk had not written yet reads as zeros.
    if (!IsOldPiece(t, file, from, to) && !AllZero(piece)) return Standing::kChanged;
  }
  return allNew ? Standing::kComplete : Standing::kAsLeft;
}

bool IsNewContent(const RewriteTrace& t, std::string_view bytes) {
  // For a new length of 5000 and block 4096, exactly 2 hashes are expected.
  if (bytes.size() != t.newLength || t.newBlocks.size() != (t.newLength + t.block - 1) / t.block) return false;
  for (std::uint64_t i = 0; i < t.newBlocks.size(); ++i) {
    const std::uint64_t from = i * t.block;
    if (PieceHash(Piece(bytes, from, std::min<std::uint64_t>(from + t.block, bytes.size()))) != t.newBlocks[i])
      return false;
  }
  return true;
}

}  // namespace vb::save
