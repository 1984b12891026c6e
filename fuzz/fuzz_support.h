#pragma once

// What the fuzz targets share: reading the fuzzer's bytes and stopping on a broken property.
// abort() rather than an exception or a return code, so that libFuzzer keeps the input.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// Reads the fuzzer's bytes front to back; reads past the end give zeros and empty text, so a
// target never has to check the length before every field.
class Bytes
{
public:
    Bytes(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {}

    size_t left() const { return m_size - m_pos; }

    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    // Up to `count` UTF-16 code units, little-endian, every value allowed (lone surrogates too).
    std::u16string units(size_t count)
    {
        std::u16string out;
        while (count-- > 0 && left() >= 2) {
            out.push_back(char16_t(m_data[m_pos] | (m_data[m_pos + 1] << 8)));
            m_pos += 2;
        }
        return out;
    }

    std::u16string rest() { return units(left() / 2); }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Unit for unit: QString::fromUtf16 would drop a leading byte-order mark, or swap every unit after
// a swapped one, and the fuzzer must be free to type U+FEFF and U+FFFE like any other unit.
inline QString toQString(const std::u16string &s)
{
    return QStringView(s.data(), qsizetype(s.size())).toString();
}

inline std::u16string fromQString(const QString &s)
{
    return std::u16string(reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size()));
}

[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "broken property: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

inline void require(bool condition, const char *what)
{
    if (!condition)
        fail(what);
}

} // namespace fuzz
