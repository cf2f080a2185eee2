/*
 * Supplies each fuzz target with one scratch directory per process, made on first use and deleted
 * at normal exit, and a file writer that aborts on any failure rather than let a target read a
 * partial input.
 */
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// One private scratch directory per fuzzing process (under $TMPDIR when set),
// reused for every input and removed when the process ends normally.
class ScratchDir {
public:
    static const std::string& path()
    {
        // Built once on the first call and shared by every caller; its destructor runs at normal
        // exit.
        static ScratchDir dir;
        return dir.path_;
    }
    static std::string file(const std::string& name) { return path() + "/" + name; }

private:
    ScratchDir()
    {
        const char* base = std::getenv("TMPDIR");
        // mkdtemp replaces the six trailing X's in place, so the pattern must be writable; an
        // empty TMPDIR falls back to /tmp.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/vxfuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }

    std::string path_;
};

inline void writeBytes(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    // Empty input still leaves a truncated, zero-length file, replacing the previous input.
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
}

// A broken property is a finding like a sanitizer report.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(                                                                          \
                stderr, "FUZZ_CHECK failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);        \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
