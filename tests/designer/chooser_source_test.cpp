// The storage service's chooser over a file an editor lends it (request 6313, for imports): it
// lists and finds names in that file rather than the open one, goes back to the open file when
// the interaction ends, refuses the open file itself, and a file switch (6009) ends it.
#include "service_screen.hpp"

#include "designer/files/storage_item.hpp"
#include "designer/files/storage_service.hpp"
#include "designer/service/service_protocol.hpp"

#include <memory>
#include <string>
#include <vector>

namespace {

class ChooserSourceTest : public ServiceScreenTest {
protected:
    ChooserSourceTest() {
        open_ = MakeFile("open.dat", {"~UI_ICON~MINE"});
        source_ = MakeFile("source.dat", {"~UI_ICON~THEIRS", "~UI_ICON~OTHER"});
        std::string program = "vesk-designer";
        std::vector<char*> argv = {program.data(), open_.data()};
        service_ = std::make_unique<DGN_STORAGE_SERVICE>(2, argv.data());
    }
    ~ChooserSourceTest() override {
        manager_.SubtractObject(service_.get());
        service_.reset();
    }
    std::string MakeFile(const std::string& name, std::initializer_list<const char*> objects) {
        const std::string path = dir_ / name;
        VSK_STORAGE file(path.c_str(), STORAGE_WRITE | STORAGE_CREATE);
        for (const char* object : objects)
            PutStrings(file, object, {object});
        EXPECT_EQ(file.Save(0), 0);
        return path;
    }
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (UI_WINDOW_OBJECT* item = service_->ObjectList()->First(); item;
             item = static_cast<UI_WINDOW_OBJECT*>(item->Next()))
            names.push_back(static_cast<DGN_STORAGE_ITEM*>(item)->Text());
        return names;
    }
    // An editor's import: the chooser in mode 6305 over `source`.
    void* OpenImport(VSK_STORAGE_READ_ONLY* source) {
        int mode = OPT_OBJECT_IMPORT;
        service_->Query(I_SET_REQUESTER, &requester_, 0);
        service_->Query(I_SET_MODE, &mode, 0);
        return service_->Query(I_SET_CHOOSER_SOURCE, source, 0);
    }
    void Accept(const char* typed) {
        service_->Query(Q_SET_TEXT, const_cast<char*>(typed), 0);
        service_->HandleEvent(UI_EVENT(DGN_STORAGE_SERVICE::S_ACCEPT));
    }

    std::string open_;
    std::string source_;
    std::unique_ptr<DGN_STORAGE_SERVICE> service_;
    REQUESTER requester_{-6312, -6300};
};

TEST_F(ChooserSourceTest, ListsAndFindsNamesInTheLentFileUntilTheImportEnds) {
    service_->storage->ChangeDirectory("~UI_ICON");
    VSK_STORAGE_READ_ONLY source(source_.c_str());
    ASSERT_EQ(source.error, 0);
    source.ChangeDirectory("~UI_ICON");
    ASSERT_NE(OpenImport(&source), nullptr);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"OTHER", "THEIRS"}));
    // A name only the open file holds is not there to import.
    Accept("MINE");
    EXPECT_TRUE(requester_.sent.empty());
    ASSERT_EQ(errors_.reports.size(), 1u);
    EXPECT_NE(errors_.reports[0].find("MINE"), std::string::npos) << errors_.reports[0];
    Accept("THEIRS");
    EXPECT_EQ(requester_.sent, (std::vector<std::string>{"THEIRS", "<end>"}));
    // The import is over: the editor may close its file; the chooser lists the open one again.
    service_->Query(I_SET_REQUESTER, &requester_, 0);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"MINE"}));
}

TEST_F(ChooserSourceTest, TheOpenFileIsRefusedAsAnImportSource) {
    VSK_STORAGE_READ_ONLY sameFile(open_.c_str());
    ASSERT_EQ(sameFile.error, 0);
    for (VSK_STORAGE_READ_ONLY* source :
         {static_cast<VSK_STORAGE_READ_ONLY*>(service_->storage), &sameFile}) {
        errors_.reports.clear();
        EXPECT_EQ(OpenImport(source), nullptr);
        ASSERT_EQ(errors_.reports.size(), 1u);
        EXPECT_NE(errors_.reports[0].find("open.dat"), std::string::npos) << errors_.reports[0];
        EXPECT_EQ(service_->chooserSource, nullptr);
    }
}

TEST_F(ChooserSourceTest, AFileSwitchEndsTheChoosersInteraction) {
    VSK_STORAGE_READ_ONLY source(source_.c_str());
    ASSERT_NE(OpenImport(&source), nullptr);
    service_->Query(I_CLOSE_WINDOWS, nullptr, 0);
    EXPECT_EQ(requester_.sent, (std::vector<std::string>{"<end>"}));
    EXPECT_EQ(service_->chooserSource, nullptr);
    EXPECT_EQ(service_->requester, nullptr);
}

} // namespace
