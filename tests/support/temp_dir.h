// Fresh temporary directories for tests, removed with everything in them.
//
// A death test's child (the "threadsafe" style starts the test program again) makes its own
// folders on its way to the statement and ends through _Exit, past every destructor and
// tear-down. So while a TempDir lives the temporary folder (TMPDIR) points into it: what a
// child makes lands inside and goes with it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

class TempDir {
  public:
    explicit TempDir(const std::string& prefix = "quorvast") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
        path_ = pattern;
        if (const char* outer = std::getenv("TMPDIR")) outer_ = outer;
        setenv("TMPDIR", path_.c_str(), 1);
    }
    ~TempDir() {
        if (outer_)
            setenv("TMPDIR", outer_->c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::optional<std::string> outer_;
};

// A fresh temporary directory that the test runs in: files the code under test writes in its
// working directory (the log, locale.db) land there and vanish with it.
class InTempDir : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_.emplace();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_->Path());
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        dir_.reset();
    }
    const std::filesystem::path& Dir() const { return dir_->Path(); }

  private:
    std::optional<TempDir> dir_;
    std::filesystem::path previous_;
};
