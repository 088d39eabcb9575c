// Runs a test in a temporary directory with the log file started there, and reads it back.
#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/log.h"
#include "support/temp_dir.h"

class WithLog : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        LogToConsole = 0;
        LogInit();
    }
    void TearDown() override {
        LogToConsole = 1;
        InTempDir::TearDown();
    }
    static std::string LogBytes() {
        std::ifstream in(kLogFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The lines after the banner, without their CR LF.
    static std::vector<std::string> LoggedLines() {
        std::vector<std::string> lines;
        std::istringstream in(LogBytes());
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        if (!lines.empty()) lines.erase(lines.begin());
        return lines;
    }
};
