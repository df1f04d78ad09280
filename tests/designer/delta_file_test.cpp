// Difference files: windows stored as their differences from the open file's windows and read
// back through them, the check that refuses a delta made against another base, new windows,
// saving only with the base, and the open file refused as its own difference file.
#include "designer/window_editor/delta_file.hpp"

#include "controls/controls.hpp"
#include "controls/object_table.hpp"
#include "framework/display.hpp"
#include "intl/international.hpp"
#include "intl/locale.hpp"

#include "designer_test_support.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

const std::vector<UI_ITEM> TABLE = VSK_CopyObjectTable();

UI_ITEM* Table() {
    return const_cast<UI_ITEM*>(TABLE.data());
}

// A window MAIN with one button OK_BUTTON (number 1) showing `text`.
std::unique_ptr<UIW_WINDOW> MainWindow(const char* text) {
    auto window = std::make_unique<UIW_WINDOW>(0, 0, 40, 10);
    window->StringID("MAIN");
    auto* button = new UIW_BUTTON(1, 1, 10, text);
    button->StringID("OK_BUTTON");
    button->NumberID(1);
    window->AddObject(button);
    return window;
}

std::string ButtonText(UIW_WINDOW& window, std::uint16_t number = 1) {
    auto* button = static_cast<UI_WINDOW_OBJECT*>(window.Query(Q_FIND_NUMBER, &number, 0));
    const char* text =
        button ? static_cast<const char*>(button->Query(Q_GET_TEXT, nullptr, 0)) : nullptr;
    return text ? text : "(none)";
}

std::string DeltaPath(const char* name) {
    return std::string(DGN_DELTA_DIRECTORY) + "~" + DGN_DeltaWriteDirectory() + "~" +
           DGN_DELTA_WINDOWS + "~" + name;
}

// An open file holding MAIN with "OK", and an empty difference file, both on disk.
struct Files {
    DesignerTempDir dir;
    std::string baseName = dir / "base.dat";
    std::string deltaName = dir / "delta.dat";
    std::unique_ptr<VSK_STORAGE> base;
    std::unique_ptr<VSK_STORAGE> delta;

    Files() {
        base = std::make_unique<VSK_STORAGE>(baseName.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        EXPECT_EQ(base->error, 0);
        EXPECT_EQ(MainWindow("OK")->StoreRecord("MAIN", base.get(), nullptr, Table(), nullptr), 0);
        DGN_DELTA_RESULT opened;
        delta = DGN_OpenDeltaFile(deltaName, base.get(), &opened);
        EXPECT_TRUE(opened);
    }

    DGN_DELTA_RESULT Store(UIW_WINDOW& window, const char* name = "MAIN") {
        return DGN_StoreDeltaWindow(window, name, *base, *delta, Table(), nullptr);
    }
    DGN_DELTA_RESULT Load(UIW_WINDOW& window, const char* name = "MAIN") {
        return DGN_LoadDeltaWindow(window, name, *base, *delta, Table(), nullptr);
    }
};

} // namespace

TEST(DeltaFile, AVariantIsReadThroughItsDifferencesAndTheBaseStaysAsItWas) {
    Files files;
    const std::vector<std::uint8_t> baseBytes = ObjectBytes(*files.base, "~UIW_WINDOW~MAIN");
    ASSERT_TRUE(files.Store(*MainWindow("Bereit")));
    EXPECT_EQ(ObjectBytes(*files.base, "~UIW_WINDOW~MAIN"), baseBytes);
    // Only the changed values are in the difference: far fewer bytes than the window.
    EXPECT_LT(ObjectBytes(*files.delta, DeltaPath("MAIN")).size(), baseBytes.size() / 2);

    UIW_WINDOW variant(0, 0, 0, 0);
    const DGN_DELTA_RESULT loaded = files.Load(variant);
    ASSERT_TRUE(loaded) << static_cast<int>(loaded.fault);
    EXPECT_TRUE(loaded.fromDelta);
    EXPECT_EQ(ButtonText(variant), "Bereit");
    UIW_WINDOW plain("~UIW_WINDOW~MAIN", files.base.get(), nullptr, Table(), nullptr);
    EXPECT_EQ(ButtonText(plain), "OK");
}

TEST(DeltaFile, AWindowClassThatLoadsFromAStreamReadsThroughTheDelta) {
    Files files;
    ASSERT_TRUE(files.Store(*MainWindow("Bereit")));
    UI_WINDOW_OBJECT::screenDisplay->SetMiniScale({{1, 2, 1, 2}});
    DGN_DELTA_READ read("MAIN", *files.base, *files.delta);
    ASSERT_TRUE(read.Result());
    EXPECT_TRUE(read.Result().fromDelta);
    // The mini-cell values stored with the window are in the display before its record.
    const UI_DISPLAY_METRICS::MINI_SCALE scale = UI_WINDOW_OBJECT::screenDisplay->MiniScale();
    EXPECT_EQ(std::vector<int>(scale.values, scale.values + 4), (std::vector<int>{1, 10, 1, 10}));
    UIW_WINDOW window(nullptr, files.base.get(), read.Stream(), Table(), nullptr);
    ASSERT_FALSE(window.state & ST_READ_ERROR);
    EXPECT_EQ(ButtonText(window), "Bereit");

    DGN_DELTA_READ missing("NOWHERE", *files.base, *files.delta);
    EXPECT_EQ(missing.Result().fault, DGN_DELTA_FAULT::NO_BASE);
}

TEST(DeltaFile, AVariantLikeItsBaseStoresNoValue) {
    Files files;
    ASSERT_TRUE(files.Store(*MainWindow("OK")));
    // The change-set offset (4), then a change set of no bytes.
    EXPECT_EQ(ObjectBytes(*files.delta, DeltaPath("MAIN")),
              (std::vector<std::uint8_t>{4, 0, 0, 0, 0, 0}));
}

// A store never leaves differences that do not read back: they replace the old ones only once
// a load through them succeeds. (A variant with an object its base lacks is such a case today:
// the delta reader refuses a changed string where the base has ended.)
// A variant holding an object its base lacks runs past the base's end; its differences read
// back whole.
TEST(DeltaFile, AWindowWithAnObjectItsBaseLacksComesBackWhole) {
    Files files;
    ASSERT_TRUE(files.Store(*MainWindow("Bereit")));
    auto window = MainWindow("OK");
    auto* extra = new UIW_BUTTON(1, 3, 10, "Extra");
    extra->StringID("EXTRA_BUTTON");
    extra->NumberID(2);
    window->AddObject(extra);
    const DGN_DELTA_RESULT stored = files.Store(*window);
    ASSERT_TRUE(stored) << static_cast<int>(stored.fault);
    UIW_WINDOW variant(0, 0, 0, 0);
    ASSERT_TRUE(files.Load(variant));
    EXPECT_EQ(ButtonText(variant), "OK");
    EXPECT_EQ(ButtonText(variant, 2), "Extra");
}

TEST(DeltaFile, ADeltaMadeAgainstAnotherBaseIsRefused) {
    Files files;
    ASSERT_TRUE(files.Store(*MainWindow("Bereit")));
    // The base changes afterwards (stored without the difference file).
    ASSERT_EQ(MainWindow("Okay")->StoreRecord("MAIN", files.base.get(), nullptr, Table(), nullptr),
              0);
    UIW_WINDOW variant(0, 0, 0, 0);
    const DGN_DELTA_RESULT loaded = files.Load(variant);
    EXPECT_EQ(loaded.fault, DGN_DELTA_FAULT::BASE_CHANGED);
    EXPECT_EQ(loaded.name, "MAIN");
    EXPECT_TRUE(variant.state & ST_READ_ERROR);
    EXPECT_EQ(variant.First(), nullptr);

    // A delta whose check was lost is refused the same way.
    ASSERT_TRUE(files.Store(*MainWindow("Bereit")));
    const std::string check = std::string(DGN_DELTA_DIRECTORY) + "~" + DGN_DeltaWriteDirectory() +
                              "~" + DGN_DELTA_CHECKS + "~MAIN";
    ASSERT_EQ(files.delta->RemoveObject(check.c_str()), 0);
    UIW_WINDOW unchecked(0, 0, 0, 0);
    EXPECT_EQ(files.Load(unchecked).fault, DGN_DELTA_FAULT::NO_CHECK);
    EXPECT_TRUE(unchecked.state & ST_READ_ERROR);
}

TEST(DeltaFile, WithoutADeltaTheBaseIsReadAndWithoutABaseNothing) {
    Files files;
    UIW_WINDOW window(0, 0, 0, 0);
    const DGN_DELTA_RESULT loaded = files.Load(window);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded.fromDelta);
    EXPECT_EQ(ButtonText(window), "OK");

    UIW_WINDOW missing(0, 0, 0, 0);
    EXPECT_EQ(files.Load(missing, "NOWHERE").fault, DGN_DELTA_FAULT::NO_BASE);
    EXPECT_TRUE(missing.state & ST_READ_ERROR);
    UIW_WINDOW hostile(0, 0, 0, 0);
    EXPECT_EQ(files.Load(hostile, "~UIW_WINDOW~MAIN").fault, DGN_DELTA_FAULT::NO_BASE);
}

TEST(DeltaFile, ANewWindowBecomesItsOwnBase) {
    Files files;
    auto window = MainWindow("New");
    ASSERT_TRUE(files.Store(*window, "SECOND"));
    EXPECT_STREQ(window->objectName, "SECOND");
    UIW_WINDOW stored("~UIW_WINDOW~SECOND", files.base.get(), nullptr, Table(), nullptr);
    ASSERT_FALSE(stored.state & ST_READ_ERROR);
    EXPECT_EQ(ButtonText(stored), "New");
    EXPECT_EQ(ObjectBytes(*files.delta, DeltaPath("SECOND")).size(), 6u);
    UIW_WINDOW variant(0, 0, 0, 0);
    EXPECT_TRUE(files.Load(variant, "SECOND"));
    EXPECT_EQ(ButtonText(variant), "New");
}

TEST(DeltaFile, TheDifferencesReachTheDiskOnlyWhenSaved) {
    Files files;
    ASSERT_TRUE(files.Store(*MainWindow("Bereit")));
    {
        VSK_STORAGE_READ_ONLY onDisk(files.deltaName.c_str());
        EXPECT_TRUE(ObjectBytes(onDisk, DeltaPath("MAIN")).empty());
    }
    ASSERT_TRUE(DGN_SaveDeltaFile(*files.delta));
    VSK_STORAGE_READ_ONLY onDisk(files.deltaName.c_str());
    EXPECT_FALSE(ObjectBytes(onDisk, DeltaPath("MAIN")).empty());
}

TEST(DeltaFile, TheOpenFileIsNotItsOwnDifferenceFile) {
    Files files;
    ASSERT_EQ(files.base->Save(0), 0);
    for (const std::string& name :
         {files.baseName, files.dir.path + "/./base.dat",
          files.dir.path + "/../" + files.dir.path.substr(files.dir.path.rfind('/') + 1) +
              "/base.dat"}) {
        SCOPED_TRACE(name);
        DGN_DELTA_RESULT result;
        EXPECT_EQ(DGN_OpenDeltaFile(name, files.base.get(), &result), nullptr);
        EXPECT_EQ(result.fault, DGN_DELTA_FAULT::OWN_FILE);
    }
    DGN_DELTA_RESULT result;
    EXPECT_EQ(DGN_OpenDeltaFile(files.dir / "no-folder/x.dat", files.base.get(), &result), nullptr);
    EXPECT_EQ(result.fault, DGN_DELTA_FAULT::CANNOT_OPEN);
    EXPECT_EQ(DGN_OpenDeltaFile("", files.base.get(), &result), nullptr);
    EXPECT_EQ(result.fault, DGN_DELTA_FAULT::CANNOT_OPEN);
}

TEST(DeltaFile, ALanguageAndLocaleDirectoryIsReadFirst) {
    Files files;
    const std::string language = DGN_DeltaWriteDirectory();
    EXPECT_EQ(DGN_DeltaReadDirectory(*files.delta), language);
    const std::string pair = language + "_" + VSK_INTERNATIONAL::localeManager.currentName;
    ASSERT_EQ(files.delta->MakeDirectory(DGN_DELTA_DIRECTORY), 0);
    ASSERT_EQ(files.delta->MakeDirectory((std::string(DGN_DELTA_DIRECTORY) + "~" + pair).c_str()),
              0);
    EXPECT_EQ(DGN_DeltaReadDirectory(*files.delta), pair);
}

// A difference file is as hostile as any file: damaged deltas and checks give a refusal or the
// base's values, never a window read out of step.
TEST(DeltaFile, DamagedDifferencesAreRefusedOrFallBackOnTheBase) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> delta;
        bool loads; // false: refused with the window marked unreadable
    };
    const Case cases[] = {
        {"an empty object", {}, true},
        {"a change-set offset past the end", {0xFF, 0xFF, 0, 0, 0, 0}, true},
        {"a change set longer than the object", {4, 0, 0, 0, 0x40, 0x00, 0xFF}, true},
        {"every value changed, none stored",
         {4, 0, 0, 0, 8, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         false},
        {"a mini-cell value of 0, which every conversion divides by",
         {8, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0x01},
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Files files;
        ASSERT_TRUE(files.Store(*MainWindow("OK")));
        {
            VSK_STORAGE_OBJECT stream(files.delta.get(), DeltaPath("MAIN").c_str(),
                                      UI_WINDOW_OBJECT_ID, STORAGE_WRITE | STORAGE_CREATE);
            if (!test.delta.empty())
                stream.WriteBytes(test.delta.data(), 1, static_cast<int>(test.delta.size()));
        }
        UIW_WINDOW window(0, 0, 0, 0);
        const DGN_DELTA_RESULT loaded = files.Load(window);
        EXPECT_EQ(static_cast<bool>(loaded), test.loads) << static_cast<int>(loaded.fault);
        if (test.loads) {
            EXPECT_EQ(ButtonText(window), "OK");
        } else {
            EXPECT_EQ(loaded.fault, DGN_DELTA_FAULT::CANNOT_READ);
            EXPECT_TRUE(window.state & ST_READ_ERROR);
        }
    }
    // A check cut short counts as none.
    Files files;
    ASSERT_TRUE(files.Store(*MainWindow("Bereit")));
    {
        const std::string check = std::string(DGN_DELTA_DIRECTORY) + "~" +
                                  DGN_DeltaWriteDirectory() + "~" + DGN_DELTA_CHECKS + "~MAIN";
        VSK_STORAGE_OBJECT stream(files.delta.get(), check.c_str(), 0,
                                  STORAGE_WRITE | STORAGE_CREATE);
        stream.WriteUInt16(7);
    }
    UIW_WINDOW window(0, 0, 0, 0);
    EXPECT_EQ(files.Load(window).fault, DGN_DELTA_FAULT::NO_CHECK);
}
