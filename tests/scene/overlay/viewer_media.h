// A test in a temporary directory holding the built viewer's locale.db, click and fonts, with
// the media registry, the display flags and the EN texts set up as the viewer has them at start.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "base/flags.h"
#include "base/locale.h"
#include "base/log.h"
#include "base/stopwatch.h"
#include "support/temp_dir.h"
#include "world/media.h"

class WithViewerMedia : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        namespace fs = std::filesystem;
        const fs::path built = QUORVAST_MEDIA_DIR;
        fs::copy_file(built / "locale.db", "locale.db");
        fs::copy(built / "sound", "sound", fs::copy_options::recursive);
        fs::copy(built / "font", "font", fs::copy_options::recursive);
        LogToConsole = 0;
        LogInit();
        Stopwatch = std::make_shared<TTime>();
        Media = TMedia::NewRegistry();
        // The font rows of the media list at the start width of 800 pixels.
        Media->Load("F", "SMALL", "Acorn/Acorn Nostalgia.otf", 30, 0, 0, 0, 1, 1);
        Media->Load("F", "LARGE", "Anita/Anita semi square.otf", 240, 0, 0, 0, 1, 1);
        Media->Load("F", "SYSTEM", "Steelfish/Steelfish rg.otf", 80, 0, 0, 0, 1, 1);
        Media->Load("F", "FPS", "Frapsy/Frapsy.otf", 17, 0, 0, 0, 1, 1);
        Media->Load("S", "BLIP", "blip01.wav", 0, 0, 0, 0, 1, 1);
        Flags = &TFlag::New();
        for (const char* key : {"VSYNC", "WIREFRAME", "GUI", "FONT"}) Flags->Add(key, 0);
        for (const char* key : {"FPS", "TEST"}) Flags->Add(key, 1);
        Language("EN");
    }
    void TearDown() override {
        TFlag::FlagList.clear();
        Flags = nullptr;
        TMedia::MediaMap.clear();
        TMedia::TotalBytes = 0;
        Media.reset();
        Stopwatch.reset();
        Localization.reset();
        TLocale::LocaleMap.clear();
        TLocale::LocaleQuery.reset();
        TLocale::LocaleDB.reset();
        LogToConsole = 1;
        InTempDir::TearDown();
    }
    static void Language(const char* language) {
        Localization = std::make_shared<TLocale>();
        Localization->language = language;
        Localization->Load();
    }
};
