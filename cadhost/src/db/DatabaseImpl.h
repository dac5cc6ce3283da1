// The inside of a drawing database: its objects and their records, handles, reactors and the
// one-scope-per-command bookkeeping (left-open check, undo group) the editor drives.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dbobject.h"

namespace cadhost {

// An object that was still open when the command scope that opened it ended.
struct OpenObjectReport {
    AcDbObjectId id;
    std::wstring className;  // the object's run-time class name, e.g. L"AcDbLine"
    AcDbHandle handle;
    AcDb::OpenMode mode;  // kForWrite when a writer holds it, else kForRead
    int openings;         // how many of its open openings the scope made (readers count one each)
};

struct ScopeResult {
    std::wstring name;                       // the name given to beginCommandScope
    std::vector<OpenObjectReport> leftOpen;  // in the order the objects entered the database
};

struct UndoGroup;
struct UndoStep;

// What a drawing file held beyond the database's objects, kept by the file code with the
// drawing for its next save; the database only owns it.
struct DrawingFileData {
    virtual ~DrawingFileData() = default;
};

// State a host subsystem keeps with one drawing (the tracing arrangement): made on first use,
// told of every change to an object (append, erase, unerase, modification, undo and redo of
// them) before the reactors are, destroyed with the database.
class DatabaseAttachment {
public:
    virtual ~DatabaseAttachment() = default;
    virtual void objectChanged(const AcDbObject& object) = 0;
};

class DatabaseImpl {
public:
    explicit DatabaseImpl(AcDbDatabase& owner);
    ~DatabaseImpl();
    DatabaseImpl(const DatabaseImpl&) = delete;
    DatabaseImpl& operator=(const DatabaseImpl&) = delete;

    AcDbDatabase& database() const { return m_owner; }

    // --- Command scopes -------------------------------------------------------------------
    // Begins the scope of one command. Scopes nest: a command started inside another command
    // is its own inner scope. Everything the outermost scope's command changes (appends,
    // erases, unerases, modifications) becomes one undo group, named after that command;
    // inner scopes add to the outer group.
    void beginCommandScope(const std::wstring& commandName);
    // Ends the innermost scope and returns the objects that were opened inside it (not in an
    // inner scope, not before it) and are still open. They stay open: reporting them is the
    // caller's business. Ending the outermost scope closes its undo group; a group that changed
    // nothing is dropped, any other one clears what could be redone.
    ScopeResult endCommandScope();
    int scopeDepth() const { return static_cast<int>(m_scopes.size()); }

    // --- Undo and redo ---------------------------------------------------------------------
    // Undoes the last command group: eOk and the command's name; eNotApplicable when there is
    // nothing to undo; eWasOpenedForRead / eWasOpenedForWrite (and nothing changed) when an
    // object the group touched is still open. Undoing an append un-appends the object
    // (objectUnAppended), an erase unerases (objectErased with 0), an unerase erases, a
    // modification restores the state the object had before (objectModified). withLastUndone:
    // the group is undone by the same command as the last one undone, and is redone with it.
    Acad::ErrorStatus undo(std::wstring& commandName, bool withLastUndone = false);
    // Redoes the last undone group (objectReAppended, objectErased, objectModified); the same
    // statuses. Undone groups are redone newest first until a new command changes something.
    Acad::ErrorStatus redo(std::wstring& commandName);
    bool canUndo() const;
    bool canRedo() const;
    // Marks (UNDO Mark) sit among the command groups: undo and redo pass one as a group that
    // changes nothing and whose name is empty.
    void addUndoMark();
    // Drops the mark at the top of the undo stack (UNDO Back has reached it); false when the
    // top is no mark.
    bool removeTopUndoMark();
    bool undoTopIsMark() const;
    bool redoTopIsMark() const;
    // The group a redo would redo next was undone by the same command as the one just redone.
    bool redoTopGoesWithLastRedone() const;
    bool hasUndoMark() const;

    // --- Changes ---------------------------------------------------------------------------
    // Grows with every append, modification, erase and unerase, undo and redo included; a
    // document compares it with its value at the last save.
    std::uint64_t changeCount() const { return m_changes; }

    // --- Model space -----------------------------------------------------------------------
    AcDbObjectId modelSpaceId() const { return m_modelSpace; }
    AcDbObjectId paperSpaceId() const { return m_paperSpace; }
    AcDbObjectId blockTableId() const { return m_blockTable; }
    AcDbObjectId layerTableId() const { return m_layerTable; }
    // Model space's entities in their order, erased ones included, un-appended ones (an undone
    // append) left out. Needs nothing open.
    std::vector<AcDbObjectId> modelSpaceEntityIds() const;
    // The last live (neither erased nor un-appended) entity of model space, or null.
    AcDbObjectId lastLiveModelSpaceEntity() const;
    // The first live entity after from in model space's order (from the start when from is
    // null); null when there is none. false when from is not one of model space's entities.
    // Found from the end, where a walk after a command's mark starts, without copying.
    bool nextLiveModelSpaceEntity(AcDbObjectId from, AcDbObjectId& next) const;

    AcDbObjectId clayer() const { return m_clayer; }
    Acad::ErrorStatus setClayer(AcDbObjectId layerId);
    Acad::ErrorStatus idFromHandle(const AcDbHandle& handle, AcDbObjectId& id) const;
    // Gives the objects the handles a drawing file gave them (0 and handles from 2^62 up
    // count as none; an object listed twice keeps its first; a handle given twice stays with
    // one object). Every other object takes the next handle from seed on, or above every
    // handle given when that is higher, and so do the objects that enter afterwards.
    void takeFileHandles(const std::vector<std::pair<AcDbObjectId, Adesk::UInt64>>& handles,
                         Adesk::UInt64 seed);
    // The handle the next object to enter will take: above every handle given.
    Adesk::UInt64 nextHandle() const { return m_nextHandle; }

    // The file data of the drawing read last into this database (null for a new drawing).
    void setFileData(std::unique_ptr<DrawingFileData> data) { m_fileData = std::move(data); }
    DrawingFileData* fileData() const { return m_fileData.get(); }

    // --- Reactors --------------------------------------------------------------------------
    // A reactor is held once however often it is added; removing one not held does nothing.
    void addReactor(AcDbDatabaseReactor* reactor);
    void removeReactor(AcDbDatabaseReactor* reactor);
    // Where the message goes when a reactor throws (the exception goes no further); by default
    // such messages are dropped.
    void setReactorErrorSink(std::function<void(const std::wstring&)> sink);
    // Removes the reactor from every live database (called as a reactor is destroyed).
    static void forgetReactorEverywhere(AcDbDatabaseReactor* reactor);

    // --- Attachments -----------------------------------------------------------------------
    // The database's one attachment of type T, made from the database on first use.
    template <class T>
    T& attachment() {
        for (const std::unique_ptr<DatabaseAttachment>& held : m_attachments)
            if (T* found = dynamic_cast<T*>(held.get())) return *found;
        m_attachments.push_back(std::make_unique<T>(m_owner));
        return static_cast<T&>(*m_attachments.back());
    }

    // --- Host-internal use by the db sources (AcDbObject, symbol tables) ------------------
    enum class Event {
        Appended,
        UnAppended,
        ReAppended,
        OpenedForModify,
        Modified,
        Erased,
        Unerased,
        Goodbye
    };
    // Every notification goes through here. Answers false when a reactor destroyed this
    // database meanwhile: the caller must then touch nothing of it and return.
    bool notify(Event event, const AcDbObject* object);

    // Makes a new object a member of this database, owned by it from now on: the next handle,
    // owner, left open for write by the current scope. Records the append for undo; notifies
    // nothing (the caller notifies once its own bookkeeping is done).
    ObjectRecord* adopt(AcDbObject* object, AcDbObjectId ownerId);
    Acad::ErrorStatus open(ObjectRecord* record, AcDb::OpenMode mode, bool openErased);
    Acad::ErrorStatus close(ObjectRecord* record);
    Acad::ErrorStatus upgradeOpen(ObjectRecord* record);
    Acad::ErrorStatus downgradeOpen(ObjectRecord* record);
    Acad::ErrorStatus erase(ObjectRecord* record, bool erasing);
    void writeAsserted(ObjectRecord* record, bool autoUndo, bool recordModified);

    // Says goodbye to the reactors and deletes every object; the database's destructor calls
    // it while the database is still whole.
    void shutdown();

    static constexpr int kMaxReaders = 256;

private:
    struct Scope {
        std::uint64_t serial;
        std::wstring name;
    };

    struct OpenOrder {
        bool operator()(const ObjectRecord* a, const ObjectRecord* b) const;
    };

    void buildDefaultDrawing();
    void recordStep(UndoStep step);
    bool recording() const;
    std::uint64_t currentScopeSerial() const;
    Acad::ErrorStatus checkGroupClosed(const UndoGroup& group) const;
    bool replay(UndoGroup& group, bool undoing);
    bool protectedFromErase(const ObjectRecord* record) const;
    // An object came back (unerased, or its append redone): runs of gone entities known
    // before may hold it.
    void revived() { m_goneFrom.clear(); }

    AcDbDatabase& m_owner;
    std::vector<std::unique_ptr<ObjectRecord>> m_records;  // in the order objects entered
    std::set<ObjectRecord*, OpenOrder> m_open;             // the records open now
    // Every record by its handle, in ascending order: a new object's handle is above every
    // handle given before.
    std::vector<std::pair<Adesk::UInt64, ObjectRecord*>> m_byHandle;
    Adesk::UInt64 m_nextHandle = 1;
    AcDbObjectId m_blockTable, m_layerTable, m_modelSpace, m_paperSpace, m_clayer;
    std::unique_ptr<DrawingFileData> m_fileData;
    // For a gone entity of model space at k, the first place of a run of gone entities found
    // to reach k; k itself until a search has passed it. So the last live entity is found
    // past the gone ones at the end without walking them again, however many a command made.
    mutable std::vector<std::size_t> m_goneFrom;

    std::vector<AcDbDatabaseReactor*> m_reactors;
    std::vector<std::unique_ptr<DatabaseAttachment>> m_attachments;
    std::function<void(const std::wstring&)> m_reactorErrorSink;
    std::shared_ptr<bool> m_alive;  // false once the database is being destroyed

    std::vector<Scope> m_scopes;
    std::uint64_t m_nextScopeSerial = 1;
    std::unique_ptr<UndoGroup> m_group;  // the outermost scope's group while it runs
    std::vector<UndoGroup> m_undone;     // newest last
    std::vector<UndoGroup> m_undoable;   // newest last
    bool m_replaying = false;
    std::uint64_t m_changes = 0;
};

// Begins a command scope and ends it on leaving, unless end() was called first.
class CommandScope {
public:
    CommandScope(DatabaseImpl& db, const std::wstring& commandName) : m_db(&db) {
        db.beginCommandScope(commandName);
    }
    ~CommandScope() {
        if (m_db) m_db->endCommandScope();
    }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
    ScopeResult end() {
        ScopeResult result = m_db->endCommandScope();
        m_db = nullptr;
        return result;
    }

private:
    DatabaseImpl* m_db;
};

}  // namespace cadhost
