#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh directory for one test's files, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/vxtest-XXXXXX";
        if (!mkdtemp(pattern)) {
            // Without it every file would go to the root directory.
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs a test inside a directory and returns to the old one afterwards.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& path)
        : old_(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~WorkingDirectory() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

inline void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The 3 by 3 example puzzle: a 2 by 2 block of white fields with down clues
// 3 and 4 and across clues 4 and 3.
inline std::string examplePuzzle()
{
    return "User Generated with Kakuro Brevando\nhttp://example\n3\n3\n\n"
           "0:300:400\n4:-:-\n3:-:-\n";
}

inline std::string runtimeDir()
{
    return VX_RUNTIME_DIR;
}
