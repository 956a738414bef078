// The scan of the whole file's bytes for its line ends and its Ctrl-Z,
// sixteen bytes at a time where SSE2 is there, one at a time elsewhere.
#include "check/whole_file_scan.h"

#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "check/messages.h"

namespace check {
namespace {

constexpr unsigned char kCtrlZ = 26;

constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  special['\r'] = special['\n'] = special[kCtrlZ] = true;
  return special;
}();

// The place of the first CR, LF or Ctrl-Z at or after `at`, or `size`:
// sixteen bytes at a time where SSE2 is there.
std::size_t NextSpecial(const unsigned char* bytes, std::size_t at,
                        std::size_t size) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i ctrl_z = _mm_set1_epi8(static_cast<char>(kCtrlZ));
  for (; size - at >= 16; at += 16) {
    const __m128i v =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    const __m128i special =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                     _mm_cmpeq_epi8(v, ctrl_z));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(special));
    if (mask != 0) return at + static_cast<std::size_t>(std::countr_zero(mask));
  }
#endif
  while (at != size && !kSpecial[bytes[at]]) ++at;
  return at;
}

}  // namespace

void WholeFileScan::TakeLineEnd(unsigned char byte) {
  if (!kind_known_) {
    kind_known_ = true;
    lf_ends_ = byte == '\n';
  }
  if (lf_ends_) {
    // CR LF and LF CR, paired from the left, are one line end each.
    const unsigned char partner = byte == '\r' ? '\n' : '\r';
    if (pending_ == partner) {
      pending_ = 0;
    } else {
      ++line_ends_;
      pending_ = byte;
    }
  } else if (byte == '\r') {
    ++line_ends_;
  } else if (previous_ != '\r') {
    if (lone_lfs_++ == 0) first_lone_lf_line_ = 1 + line_ends_;
  }
}

void WholeFileScan::Feed(const unsigned char* bytes, std::size_t size) {
  if (ctrl_z_) {
    after_ctrl_z_ += size;
    return;
  }
  std::size_t at = 0;
  while (at != size) {
    if (!kSpecial[bytes[at]]) {
      // A run of ordinary bytes: nothing to count, nothing to pair with.
      at = NextSpecial(bytes, at, size);
      after_first_cr_ = false;
      pending_ = 0;
      previous_ = bytes[at - 1];
      continue;
    }
    const unsigned char byte = bytes[at++];
    if (after_first_cr_) {
      first_end_has_lf_ = byte == '\n';
      after_first_cr_ = false;
    }
    if (byte == kCtrlZ) {
      ctrl_z_ = true;
      ctrl_z_line_ = 1 + line_ends_;
      after_ctrl_z_ = size - at;
      return;
    }
    const bool first = !kind_known_;
    TakeLineEnd(byte);
    if (first && byte == '\r') after_first_cr_ = true;
    previous_ = byte;
  }
}

// The lone LFs are counted up to the Ctrl-Z only, so they come first.
void WholeFileScan::Report(FindingSink& sink) const {
  if (lone_lfs_ > 0) {
    sink.Add(first_lone_lf_line_,
             messages::LoneLineFeeds(first_end_has_lf_, lone_lfs_));
  }
  if (ctrl_z_ && after_ctrl_z_ > 0) {
    sink.Add(ctrl_z_line_, messages::BytesAfterCtrlZ(after_ctrl_z_));
  }
}

}  // namespace check
