/*
 * Handles local files and turns raw text into UTF-8 strings and integers. Reading, deleting,
 * sizing and dating first go through LocalFileExists, which answers false on the web player, so
 * there they end in their fallback; writing tests the platform itself. For marked text, the
 * leading bytes pick a UTF-16 or UTF-32 decoder, and both pass one code point at a time to
 * AppendUtf8. The functions keep no state between calls.
 */
#include "data/content/xml_functions.h"

#include "core/zrf/zrf_dates.h"
#include "engine/core/async_file.h"
#include "engine/core/device.h"
#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool NoLocalFiles() {
    return engine::Device::isWebPlayer();
}

// Stands in for a file time that cannot be read, so that such a file compares as older than one
// written in recent decades.
engine::Clock::time_point LongAgo() {
    return ZRF::X::AddYears(engine::Clock::Now(), -100);
}

// The sum is in nanoseconds and the clock's own tick may be coarser, hence the explicit cast. The
// count is taken from the clock's epoch, which must therefore be the one file times use.
engine::Clock::time_point FromTimespec(std::int64_t sec, std::uint32_t nsec) {
    return engine::Clock::time_point(
        std::chrono::duration_cast<engine::Clock::time_point::duration>(
            std::chrono::seconds(sec) + std::chrono::nanoseconds(nsec)));
}

// The first byte carries the length mark and the top bits, each later byte six more bits: 0x20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Beyond the Unicode range the replacement character is written. It takes the three-byte
        // branch, so the recursion ends after one step.
        AppendUtf8(out, 0xFFFD);
    }
}

std::string FromUtf16(std::span<const std::uint8_t> b, bool bigEndian) {
    std::string out;
    auto unit = [&](std::size_t i) -> char32_t {
        return bigEndian ? char32_t(b[i] << 8 | b[i + 1]) : char32_t(b[i + 1] << 8 | b[i]);
    };
    // Stops before a final odd byte, which cannot form a unit.
    for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < b.size()) {
            char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
                // low half is then skipped so that it is not decoded again.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string FromUtf32(std::span<const std::uint8_t> b, bool bigEndian) {
    std::string out;
    for (std::size_t i = 0; i + 3 < b.size(); i += 4) {
        // Each byte is widened before its shift; as a plain int, a high byte shifted by 24 could
        // reach the sign bit.
        char32_t c = bigEndian ? char32_t(b[i]) << 24 | char32_t(b[i + 1]) << 16 |
                                     char32_t(b[i + 2]) << 8 | char32_t(b[i + 3])
                               : char32_t(b[i + 3]) << 24 | char32_t(b[i + 2]) << 16 |
                                     char32_t(b[i + 1]) << 8 | char32_t(b[i]);
        AppendUtf8(out, c);
    }
    return out;
}

bool StartsWith(std::span<const std::uint8_t> b, std::initializer_list<std::uint8_t> mark) {
    return b.size() >= mark.size() && std::equal(mark.begin(), mark.end(), b.begin());
}

}  // namespace

bool XMLFunctions::LocalFileExists(const std::string& filename) {
    if (NoLocalFiles() || filename.empty())
        return false;
    std::error_code ec;
    // A directory answers false too, which keeps DeleteFile away from directories. The error code
    // overload reports trouble as false instead of throwing.
    return fs::is_regular_file(filename, ec);
}

void XMLFunctions::DeleteFile(const std::string& FileName) {
    if (!LocalFileExists(FileName))
        return;
    std::error_code ec;
    // A false result without an error means the file vanished after the test above, which is no
    // failure to log.
    if (!fs::remove(FileName, ec) && ec)
        engine::Log::Warning("DeleteFile {}: {}", FileName, ec.message());
}

std::string XMLFunctions::ReadTextFile(const std::string& Filename) {
    if (!LocalFileExists(Filename))
        return "";
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!engine::AsyncFile::ReadNow(Filename, bytes, &error)) {
        engine::Log::Warning("ReadTextFile: {}", error);
        return "";
    }
    return std::string(bytes.begin(), bytes.end());
}

void XMLFunctions::SaveTextFile(const std::string& Filename, std::string_view Contents) {
    // Only the platform is tested here, since the target may not exist yet.
    if (NoLocalFiles())
        return;
    std::string error;
    auto data = reinterpret_cast<const std::uint8_t*>(Contents.data());
    if (!engine::AsyncFile::WriteNow(Filename, {data, Contents.size()}, &error))
        engine::Log::Warning("SaveTextFile: {}", error);
}

int XMLFunctions::LocalFileSize(const std::string& filename) {
    if (!LocalFileExists(filename))
        return 0;
    std::error_code ec;
    auto size = fs::file_size(filename, ec);
    if (ec)
        return 0;
    // A file of 3,000,000,000 bytes reports 2,147,483,647 instead of wrapping to a negative size.
    return static_cast<int>(
        std::min<std::uintmax_t>(size, std::numeric_limits<std::int32_t>::max()));
}

engine::Clock::time_point XMLFunctions::LocalFileDateTime(const std::string& filename,
                                                          bool UseLatestDate) {
    if (!LocalFileExists(filename))
        return LongAgo();
    // Plain stat has no creation time on Linux; statx returns it and flags in stx_mask whether it
    // was filled in.
    struct statx st {};
    if (::statx(AT_FDCWD, filename.c_str(), 0, STATX_MTIME | STATX_BTIME, &st) != 0)
        return LongAgo();
    auto written = FromTimespec(st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec);
    // Not every file system keeps a creation time; then the last write stands for both.
    auto created = (st.stx_mask & STATX_BTIME)
                       ? FromTimespec(st.stx_btime.tv_sec, st.stx_btime.tv_nsec)
                       : written;
    return UseLatestDate ? std::max(created, written) : std::min(created, written);
}

std::string XMLFunctions::GetTextWithoutBOM(std::span<const std::uint8_t> b) {
    if (StartsWith(b, {0xEF, 0xBB, 0xBF}))
        return std::string(b.begin() + 3, b.end());
    // Must be tested before the two-byte mark FF FE, which is also how this one begins; otherwise
    // UTF-32 text would be decoded as UTF-16.
    if (StartsWith(b, {0xFF, 0xFE, 0x00, 0x00}))
        return FromUtf32(b.subspan(4), false);
    if (StartsWith(b, {0x00, 0x00, 0xFE, 0xFF}))
        return FromUtf32(b.subspan(4), true);
    if (StartsWith(b, {0xFF, 0xFE}))
        return FromUtf16(b.subspan(2), false);
    if (StartsWith(b, {0xFE, 0xFF}))
        return FromUtf16(b.subspan(2), true);
    return std::string(b.begin(), b.end());
}

std::string XMLFunctions::RemoveStrEndComma(std::string_view str) {
    if (!str.empty() && str.back() == ',')
        str.remove_suffix(1);
    return std::string(str);
}

int XMLFunctions::ConvertStringToInt(std::string_view str) const {
    // strtod needs a terminated string, which a view does not promise.
    std::string text(str);
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // Nothing parsed, a result out of double's range, or NaN (the one value unequal to itself)
    // gives 0. Text after the number is ignored: "12abc" gives 12.
    if (end == text.c_str() || errno == ERANGE || !(value == value))
        return 0;
    // Clamped before the cast, because converting a double that does not fit an int is undefined.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);  // truncates toward zero
}
