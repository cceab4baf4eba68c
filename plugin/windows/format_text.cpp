// The formatted-output function behind snprintf (the MinGW headers route snprintf to
// __mingw_vsnprintf). The module formats only integers, characters, strings and pointers, so
// that is what this supports, with flags '-' and '0', width and precision (also as '*') and the
// length modifiers hh, h, l, ll, j, z and t. Any other conversion, floating point among them,
// makes the call fail with -1 instead of printing something wrong.
#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace {

// Writes into the caller's buffer as far as it reaches while counting the full length, as
// snprintf must.
class BoundedWriter {
public:
    BoundedWriter(char* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {}

    void Put(char c) {
        if (buffer_ != nullptr && length_ + 1 < capacity_) {
            buffer_[length_] = c;
        }
        ++length_;
    }

    void Repeat(char c, int count) {
        for (int i = 0; i < count; ++i) {
            Put(c);
        }
    }

    void Terminate() {
        if (buffer_ == nullptr || capacity_ == 0) {
            return;
        }
        buffer_[length_ < capacity_ ? length_ : capacity_ - 1] = '\0';
    }

    size_t Length() const { return length_; }

private:
    char* buffer_;
    size_t capacity_;
    size_t length_ = 0;
};

struct Conversion {
    bool leftAlign = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1;
    int lengthModifier = 0; // bytes of the argument, 0 for int
};

void PutPadded(BoundedWriter& out, const Conversion& directive, const char* prefix,
               const char* body, int bodyLength) {
    int prefixLength = 0;
    while (prefix[prefixLength] != '\0') {
        ++prefixLength;
    }
    const int padding = directive.width > prefixLength + bodyLength
                            ? directive.width - prefixLength - bodyLength
                            : 0;
    if (!directive.leftAlign && !directive.zeroPad) {
        out.Repeat(' ', padding);
    }
    for (int i = 0; i < prefixLength; ++i) {
        out.Put(prefix[i]);
    }
    if (!directive.leftAlign && directive.zeroPad) {
        out.Repeat('0', padding);
    }
    for (int i = 0; i < bodyLength; ++i) {
        out.Put(body[i]);
    }
    if (directive.leftAlign) {
        out.Repeat(' ', padding);
    }
}

void PutInteger(BoundedWriter& out, Conversion directive, uint64_t magnitude, bool negative,
                unsigned base, bool upper, const char* prefix) {
    char digits[24];
    int count = 0;
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    while (magnitude != 0) {
        digits[count++] = alphabet[magnitude % base];
        magnitude /= base;
    }
    // A precision gives the least number of digits; "%.0d" of zero prints none.
    const int minimumDigits = directive.precision >= 0 ? directive.precision : 1;
    char body[24 + 64];
    int bodyLength = 0;
    for (int i = count; i < minimumDigits && bodyLength < 64; ++i) {
        body[bodyLength++] = '0';
    }
    while (count > 0) {
        body[bodyLength++] = digits[--count];
    }
    if (directive.precision >= 0) {
        directive.zeroPad = false;
    }
    PutPadded(out, directive, negative ? "-" : prefix, body, bodyLength);
}

int64_t SignedArgument(va_list& arguments, int lengthModifier) {
    switch (lengthModifier) {
    case 8:
        return va_arg(arguments, int64_t);
    case 2:
        return static_cast<int16_t>(va_arg(arguments, int));
    case 1:
        return static_cast<int8_t>(va_arg(arguments, int));
    default:
        return va_arg(arguments, int);
    }
}

uint64_t UnsignedArgument(va_list& arguments, int lengthModifier) {
    switch (lengthModifier) {
    case 8:
        return va_arg(arguments, uint64_t);
    case 2:
        return static_cast<uint16_t>(va_arg(arguments, unsigned));
    case 1:
        return static_cast<uint8_t>(va_arg(arguments, unsigned));
    default:
        return va_arg(arguments, unsigned);
    }
}

// Reads a width or precision: digits, or '*' for the next int argument.
int ReadCount(const char*& format, va_list& arguments) {
    if (*format == '*') {
        ++format;
        return va_arg(arguments, int);
    }
    int value = 0;
    while (*format >= '0' && *format <= '9') {
        value = value * 10 + (*format++ - '0');
    }
    return value;
}

// Length modifiers as argument sizes; long is 32 bits on Windows.
int ReadLengthModifier(const char*& format) {
    switch (*format) {
    case 'h':
        ++format;
        if (*format == 'h') {
            ++format;
            return 1;
        }
        return 2;
    case 'l':
        ++format;
        if (*format == 'l') {
            ++format;
            return 8;
        }
        return 4;
    case 'j':
    case 'z':
    case 't':
        ++format;
        return 8;
    default:
        return 0;
    }
}

} // namespace

extern "C" int __mingw_vsnprintf(char* buffer, size_t capacity, const char* format,
                                 va_list arguments) {
    BoundedWriter out(buffer, capacity);
    while (*format != '\0') {
        if (*format != '%') {
            out.Put(*format++);
            continue;
        }
        ++format;
        Conversion directive;
        for (;; ++format) {
            if (*format == '-') {
                directive.leftAlign = true;
            } else if (*format == '0') {
                directive.zeroPad = true;
            } else {
                break;
            }
        }
        directive.width = ReadCount(format, arguments);
        if (directive.width < 0) {
            directive.leftAlign = true;
            directive.width = -directive.width;
        }
        if (*format == '.') {
            ++format;
            const int precision = ReadCount(format, arguments);
            directive.precision = precision < 0 ? -1 : precision;
        }
        directive.lengthModifier = ReadLengthModifier(format);
        const char conversion = *format++;
        switch (conversion) {
        case '%':
            out.Put('%');
            break;
        case 'c': {
            const char c = static_cast<char>(va_arg(arguments, int));
            PutPadded(out, directive, "", &c, 1);
            break;
        }
        case 's': {
            const char* text = va_arg(arguments, const char*);
            if (text == nullptr) {
                text = "(null)";
            }
            int length = 0;
            while (text[length] != '\0' &&
                   (directive.precision < 0 || length < directive.precision)) {
                ++length;
            }
            directive.zeroPad = false;
            PutPadded(out, directive, "", text, length);
            break;
        }
        case 'd':
        case 'i': {
            const int64_t value = SignedArgument(arguments, directive.lengthModifier);
            const uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value)
                                                 : static_cast<uint64_t>(value);
            PutInteger(out, directive, magnitude, value < 0, 10, false, "");
            break;
        }
        case 'u':
            PutInteger(out, directive, UnsignedArgument(arguments, directive.lengthModifier), false,
                       10, false, "");
            break;
        case 'o':
            PutInteger(out, directive, UnsignedArgument(arguments, directive.lengthModifier), false,
                       8, false, "");
            break;
        case 'x':
        case 'X':
            PutInteger(out, directive, UnsignedArgument(arguments, directive.lengthModifier), false,
                       16, conversion == 'X', "");
            break;
        case 'p': {
            const auto address = reinterpret_cast<uintptr_t>(va_arg(arguments, void*));
            directive.precision = 16;
            PutInteger(out, directive, address, false, 16, true, "");
            break;
        }
        default:
            out.Terminate();
            return -1;
        }
    }
    out.Terminate();
    return static_cast<int>(out.Length());
}
