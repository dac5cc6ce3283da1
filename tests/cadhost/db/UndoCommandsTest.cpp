// The U and REDO commands, run from the built-in command table on a real drawing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cadhost/db/DbTestSupport.h"
#include "db/DatabaseImpl.h"
#include "editor/CommandContext.h"

namespace {

// What U and REDO use of the editor: the drawing and the transcript. They take no input.
class TranscriptContext : public cadhost::CommandContext {
public:
    explicit TranscriptContext(AcDbDatabase& db) : m_db(db) {}
    std::vector<std::wstring> messages;

    cadhost::PromptStatus getPoint(const std::wstring&, AcGePoint3d&,
                                   const std::vector<std::wstring>&, std::wstring*,
                                   const AcGePoint3d*) override {
        return noInput();
    }
    cadhost::PromptStatus getReal(const std::wstring&, double&, const std::vector<std::wstring>&,
                                  std::wstring*) override {
        return noInput();
    }
    cadhost::PromptStatus getInteger(const std::wstring&, int&, const std::vector<std::wstring>&,
                                     std::wstring*) override {
        return noInput();
    }
    cadhost::PromptStatus getDistance(const std::wstring&, double&, const AcGePoint3d*,
                                      const std::vector<std::wstring>&, std::wstring*) override {
        return noInput();
    }
    cadhost::PromptStatus getKeyword(const std::wstring&, const std::vector<std::wstring>&,
                                     std::wstring&) override {
        return noInput();
    }
    cadhost::PromptStatus getString(const std::wstring&, std::wstring&) override {
        return noInput();
    }
    cadhost::PromptStatus getEntity(const std::wstring&, AcDbObjectId&, AcGePoint3d&) override {
        return noInput();
    }
    cadhost::PromptStatus selectObjects(std::vector<AcDbObjectId>&, const std::wstring&) override {
        return noInput();
    }
    void message(const std::wstring& text) override { messages.push_back(text); }
    AcDbDatabase& database() override { return m_db; }
    // A reference must be returned and there is no editor to refer to, so a command that asks for
    // one ends the test program.
    cadhost::Editor& editor() override { std::abort(); }

private:
    // ADD_FAILURE marks the test as failed but does not leave the function. Cancel is then
    // returned so that the command can end in its ordinary way.
    cadhost::PromptStatus noInput() {
        ADD_FAILURE() << "the command asked for input";
        return cadhost::PromptStatus::Cancel;
    }
    AcDbDatabase& m_db;
};

// The command runs inside a scope of its own name, so U and REDO have to work while a scope is
// open around them. An unknown name fails the test and gives RTERROR.
cadhost::CommandResult run(const wchar_t* name, TranscriptContext& context) {
    for (const cadhost::BuiltinCommand& command : cadhost::builtinCommands())
        if (command.name == name) {
            cadhost::CommandScope scope(context.database().impl(), name);
            return command.function(context);
        }
    ADD_FAILURE() << "no built-in command of that name";
    return RTERROR;
}

TEST(UndoCommands, UAndRedoNameTheCommandTheyReplay) {
    AcDbDatabase db;
    {
        cadhost::CommandScope scope(db.impl(), L"LINE");
        dbtest::appendEntity(db);
    }
    TranscriptContext context(db);
    EXPECT_EQ(run(L"U", context), RTNORM);
    EXPECT_TRUE(db.impl().modelSpaceEntityIds().empty());
    // With nothing left to undo, the command still returns RTNORM and just says so. The empty
    // attempt must also leave the redo step in place, since the REDO that follows brings LINE
    // back.
    EXPECT_EQ(run(L"U", context), RTNORM);
    EXPECT_EQ(run(L"REDO", context), RTNORM);
    EXPECT_EQ(db.impl().modelSpaceEntityIds().size(), 1u);
    EXPECT_EQ(run(L"REDO", context), RTNORM);
    EXPECT_EQ(context.messages, (std::vector<std::wstring>{L"LINE", L"Nothing to undo", L"LINE",
                                                           L"Nothing to redo"}));
}

TEST(UndoCommands, AModuleCommandIsNamedInCapitals) {
    AcDbDatabase db;
    {
        // The scope gets the name in mixed case and the transcript shows MORVAT, so the capitals
        // are made on the way from recording to message.
        cadhost::CommandScope scope(db.impl(), L"Morvat");
        dbtest::appendEntity(db);
    }
    TranscriptContext context(db);
    EXPECT_EQ(run(L"U", context), RTNORM);
    EXPECT_EQ(context.messages, std::vector<std::wstring>{L"MORVAT"});
}

// An object open for write blocks the undo. The command answers RTERROR with a single message, and
// the test looks for the status name inside it without fixing the words around it.
TEST(UndoCommands, UFailsWhileTheCommandsObjectIsOpen) {
    AcDbDatabase db;
    AcDbObjectId id;
    {
        cadhost::CommandScope scope(db.impl(), L"LINE");
        id = dbtest::appendEntity(db);
    }
    AcDbObject* held = nullptr;
    ASSERT_EQ(acdbOpenObject(held, id, AcDb::kForWrite), Acad::eOk);
    TranscriptContext context(db);
    EXPECT_EQ(run(L"U", context), RTERROR);
    ASSERT_EQ(context.messages.size(), 1u);
    EXPECT_NE(context.messages[0].find(L"eWasOpenedForWrite"), std::wstring::npos);
    held->close();
    // The refused undo must not have been carried out in part: the entity is still in the drawing
    // once it is closed.
    EXPECT_FALSE(id.isErased());
}

}  // namespace
