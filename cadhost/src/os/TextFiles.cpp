// Files opened with a wide name. Text mode (no 'b' in the mode) writes every "\n" as CR LF
// and reads CR LF back as "\n", as on the module's native platform; fwprintf formats with the
// wide conventions and writes single-byte characters.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "os/HostCalls.h"
#include "os/Utf8.h"
#include "os/WideFormat.h"
#include "win32.h"

namespace {

// The stream under a text-mode file, with a carriage return held back while reading.
struct TextStream {
    FILE* file;
    int pendingRead = EOF;
};

ssize_t textWrite(void* cookie, const char* data, size_t size) {
    auto* stream = static_cast<TextStream*>(cookie);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n' && std::fputc('\r', stream->file) == EOF) return i ? ssize_t(i) : -1;
        if (std::fputc(data[i], stream->file) == EOF) return i ? ssize_t(i) : -1;
    }
    return static_cast<ssize_t>(size);
}

ssize_t textRead(void* cookie, char* data, size_t size) {
    auto* stream = static_cast<TextStream*>(cookie);
    size_t n = 0;
    while (n < size) {
        int c = stream->pendingRead != EOF ? stream->pendingRead : std::fgetc(stream->file);
        stream->pendingRead = EOF;
        if (c == EOF) break;
        if (c == '\r') {
            const int next = std::fgetc(stream->file);
            if (next == '\n')
                c = '\n';
            else
                stream->pendingRead = next;
        }
        data[n++] = static_cast<char>(c);
    }
    return static_cast<ssize_t>(n);
}

int textSeek(void* cookie, off64_t* offset, int whence) {
    auto* stream = static_cast<TextStream*>(cookie);
    stream->pendingRead = EOF;
    if (std::fseek(stream->file, static_cast<long>(*offset), whence) != 0) return -1;
    *offset = std::ftell(stream->file);
    return 0;
}

int textClose(void* cookie) {
    auto* stream = static_cast<TextStream*>(cookie);
    const int result = std::fclose(stream->file);
    delete stream;
    return result;
}

}  // namespace

FILE* _wfopen(const wchar_t* fileName, const wchar_t* mode) {
    cadhost::countHostCall("_wfopen");
    if (!fileName || !mode) return nullptr;
    std::string narrowMode;
    bool binary = false;
    for (const wchar_t* m = mode; *m; ++m) {
        if (*m == L'r' || *m == L'w' || *m == L'a' || *m == L'+')
            narrowMode += static_cast<char>(*m);
        else if (*m == L'b')
            binary = true;
        else if (*m == L't')
            binary = false;
        else if (*m == L',')
            break;  // an encoding clause follows; single bytes are all we write
        else
            return nullptr;
    }
    if (narrowMode.empty() || std::strchr("rwa", narrowMode[0]) == nullptr) return nullptr;
    FILE* file = std::fopen(cadhost::toUtf8(fileName).c_str(), narrowMode.c_str());
    if (!file || binary) return file;
    auto* stream = new TextStream{file};
    cookie_io_functions_t io{textRead, textWrite, textSeek, textClose};
    FILE* text = fopencookie(stream, narrowMode.c_str(), io);
    if (!text) {
        std::fclose(file);
        delete stream;
    }
    return text;
}

int cadhost_fwprintf(FILE* stream, const wchar_t* format, ...) {
    cadhost::countHostCall("fwprintf");  // the name the module's source uses
    cadhost::countHostCall("cadhost_fwprintf");
    if (!stream || !format) return -1;
    va_list args;
    va_start(args, format);
    const std::wstring text = cadhost::formatWide(format, args);
    va_end(args);
    // One byte per character: Latin-1 characters as themselves, others as '?'.
    std::string bytes;
    bytes.reserve(text.size());
    for (wchar_t c : text) bytes += static_cast<unsigned>(c) < 256 ? static_cast<char>(c) : '?';
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) return -1;
    return static_cast<int>(text.size());
}
