// The DXF file as the kept file's sections in their order, each object written as read unless
// it was made into an entity that changed or was erased; new layers go at the end of the layer
// table, new entities at the end of the entities. The header is written last of all, when the
// handles used are known, and put first in the file.
#include "dxf/KeptDrawingWriter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include <dxflib/dl_dxf.h>

#include "db/ModelSpace.h"
#include "db/Opened.h"
#include "dbsymtab.h"
#include "dxf/ChangedEntityGroups.h"
#include "dxf/CodePage.h"
#include "dxf/DrawingLayers.h"
#include "dxf/DxfEntityWriter.h"
#include "dxf/DxfObjectFacts.h"
#include "dxf/DxfVersions.h"
#include "dxf/DxfWriter.h"
#include "dxf/FileHandles.h"
#include "dxf/GroupCapture.h"
#include "dxf/KeptDrawing.h"
#include "dxf/OwnedObjects.h"
#include "geometry/ShapeTools.h"
#include "os/Utf8.h"

namespace cadhost {

namespace {

// One object as capture() collects it from dxflib: type is the value of its group 0, pairs the
// groups after it. Group 5 is left out there, because the handle depends on where the object goes;
// place() or writeChanged() puts it in front before Output writes the object.
struct Object {
    std::string type;
    DxfPairs pairs;
};

// The reverse of handleValue(): 43 becomes "2B", upper case and without leading zeros.
std::string hex(unsigned long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%llX", value);
    return text;
}

// File text built up in memory. Saver uses one for the sections and another for the header, so the
// header can be made last and still come first in the file.
class Output {
public:
    explicit Output(const std::string& codePage) : m_codePage(codePage) {}

    void pair(int code, std::string_view value) {
        char number[16];
        // The group code is right-aligned in three columns on its own line, as in " 62", and the
        // value follows on the next.
        std::snprintf(number, sizeof number, "%3d\n", code);
        m_text += number;
        // Only text groups with characters that are not plain go through the code page; handles,
        // numbers and plain text are appended unchanged.
        if (isTextCode(code) && !CodePage::plain(value))
            m_text += m_codePage.encode(std::string(value));
        else
            m_text += value;
        m_text += '\n';
    }
    void object(const DxfObject& o) {
        pair(0, o.type);
        o.forEach([this](int code, std::string_view value) {
            pair(code, value);
            return true;
        });
    }
    void object(const std::string& type, const DxfPairs& pairs) {
        pair(0, type);
        for (const auto& p : pairs) pair(p.first, p.second);
    }
    std::string& text() { return m_text; }

private:
    CodePage m_codePage;
    std::string m_text;
};

// One save of one drawing. survey() and readLayers() must run before any section is written, as
// they settle the handles, the erased objects and the new layers that the section writers consult.
// The sections then go to m_out in the order of the scan, taking handles from m_nextHandle as they
// need them, and writeHeader() records where that counter ended. The scan and the kept drawing are
// held by reference and pointer, so they must outlive the Saver, and the state gathered here
// serves a single save() call.
class Saver {
public:
    Saver(AcDbDatabase& database, const DxfScan& scan, const KeptDrawing* kept,
          const std::string& version)
        : m_db(database),
          m_scan(scan),
          m_kept(kept),
          m_version(version),
          m_r12(isR12Version(version)),
          m_out(isUtf8Version(version) ? std::string()
                                       : headerValue(scan, "$DWGCODEPAGE", "ANSI_1252")) {}

    bool save(const std::string& path, std::wstring& error, std::vector<std::wstring>& notes);

private:
    AcDbObjectId heldAs(size_t i) const {
        // Without a kept file every id is null, so writeSection() writes each scanned object as
        // read and writeNew() takes every entity of the drawing.
        return m_kept && i < m_kept->heldAs.size() ? m_kept->heldAs[i] : AcDbObjectId();
    }
    bool changed(AcDbObjectId id) const { return m_kept && m_kept->changed.count(id) > 0; }

    void survey();
    void readLayers();
    bool writeSection(const std::string& name, size_t first, size_t last, std::wstring& error);
    void writeRaw(size_t i);
    void writeLayer(const DxfObject& o);
    void writeNewLayers();
    bool writeChanged(size_t i, AcDbObjectId id, std::wstring& error);
    bool writeNew(std::wstring& error);
    bool capture(AcDbObjectId id, std::vector<Object>& objects, std::wstring& error);
    void place(Object& object, const std::string& handle, bool owned);
    // The counter only goes up, so no handle is given out twice in a save.
    std::string newHandle() { return hex(m_nextHandle++); }
    void writeHeader(Output& header);

    AcDbDatabase& m_db;
    const DxfScan& m_scan;
    const KeptDrawing* m_kept;
    std::string m_version;
    bool m_r12;
    Output m_out;

    // Whether objects written anew get a group 5. R12 files may do without handles, later versions
    // may not.
    bool m_handles = false;
    // m_fileTop is one above the handles in the file and stays fixed after survey(); m_nextHandle
    // starts there or higher and advances.
    unsigned long long m_fileTop = 1, m_nextHandle = 1;
    std::string m_modelSpace, m_layerTable, m_table, m_currentLayer = "0";
    std::map<std::string, LayerEntry> m_layers;
    std::vector<std::string> m_layerOrder, m_newLayers;
    // Changed entities already written, so that the later objects of the same polyline or region
    // do not write it again.
    std::set<AcDbObjectId> m_rewritten;
    std::set<std::string> m_erased;  // handles of held entities the user erased, and of theirs
    std::set<size_t> m_dropped;      // objects that go with the erased entities
    std::vector<std::wstring> m_references;

    DL_Dxf m_dxf;
    std::unique_ptr<GroupCapture> m_capture;
    std::unique_ptr<DxfEntityWriter> m_writer;
};

void Saver::survey() {
    unsigned long long top = m_kept ? handleValue(headerValue(m_scan, "$HANDSEED", "0")) : 0;
    // An R12 file counts as having handles when $HANDLING is not 0, when $HANDSEED is present or,
    // in the loop below, when an object carries one.
    m_handles = !m_r12 || headerValue(m_scan, "$HANDLING", "0") != "0" ||
                !headerValue(m_scan, "$HANDSEED").empty();
    int regions = 0;
    for (size_t i = 0; i < m_scan.objects.size(); ++i) {
        const DxfObject& o = m_scan.objects[i];
        o.forEach([&](int code, std::string_view value) {
            if (code == 5 || code == 105) {
                m_handles = true;
                top = std::max(top, handleValue(std::string(value)) + 1);
            }
            return true;
        });
        if (o.type == "BLOCK_RECORD" && o.value(2) == "*Model_Space") m_modelSpace = o.value(5);
        if (o.type == "TABLE" && o.value(2) == "LAYER") m_layerTable = o.value(5);
        // The highest region number among the file's tagged curves goes to the entity writer
        // below, so that it knows which numbers are taken.
        if (o.section == DxfSection::Entities) regions = std::max(regions, regionTagOf(o).region);
        const AcDbObjectId id = heldAs(i);
        if (id.isNull()) continue;
        if (id.isErased() && o.has(5)) m_erased.insert(o.value(5));
    }
    // An erased entity's extension dictionary, and what that holds, go with it.
    std::set<unsigned long long> erased;
    for (const std::string& handle : m_erased) erased.insert(handleValue(handle));
    for (size_t i : ownedObjects(m_scan, erased)) {
        // An object made into an entity is judged by its own erased state in writeSection(), even
        // if an erased object owns it.
        if (!heldAs(i).isNull()) continue;
        m_dropped.insert(i);
        if (m_scan.objects[i].has(5)) m_erased.insert(m_scan.objects[i].value(5));
    }
    // New entities keep the handles the drawing gave them where these are above the file's.
    m_fileTop = std::max<unsigned long long>(top, 1);
    // With a file top of 2B and a drawing whose next handle is 30, fresh handles start at 30. An
    // entity the drawing already numbered 2D can then keep 2D in writeNew() without meeting a
    // fresh one.
    m_nextHandle = std::max<unsigned long long>(m_fileTop, m_db.impl().nextHandle());
    // The call is made for its side effect: out() sets the version inside m_dxf that dxflib's
    // write methods go by. The writer it returns belongs to the caller and is not needed, since
    // the groups go to m_capture.
    delete m_dxf.out("/dev/null", m_r12 ? DL_Codes::AC1009 : DL_Codes::AC1015);
    m_capture = std::make_unique<GroupCapture>(m_r12 ? DL_Codes::AC1009 : DL_Codes::AC1015);
    m_writer = std::make_unique<DxfEntityWriter>(m_dxf, *m_capture);
    m_writer->setR12(m_r12);
    m_writer->setRegionsBefore(regions);
}

void Saver::readLayers() {
    for (LayerEntry& layer : drawingLayers(m_db, m_currentLayer)) {
        m_layerOrder.push_back(layer.name);
        m_layers[layer.name] = layer;
    }
    // A layer with a record in the file is updated in place by writeLayer(); the others are queued
    // here, in the drawing's order, for writeNewLayers(). Together they put each layer in the
    // table once.
    std::set<std::string> inFile;
    for (const DxfObject& o : m_scan.objects)
        if (o.type == "LAYER" && o.section == DxfSection::Tables) inFile.insert(o.value(2));
    for (const std::string& name : m_layerOrder)
        if (!inFile.count(name)) m_newLayers.push_back(name);
}

void Saver::writeRaw(size_t i) {
    const DxfObject& o = m_scan.objects[i];
    // The groups are searched only when something was erased. The search changes nothing in the
    // object, which is written as read even if it points to an erased entity; the reference just
    // becomes a note for the user.
    if (!m_erased.empty()) {
        o.forEach([&](int code, std::string_view value) {
            // Groups 330 to 360 are the pointer and owner handles, 1005 is a handle in extended
            // data.
            const bool reference =
                code == 330 || code == 340 || code == 350 || code == 360 || code == 1005;
            const std::string handle(value);
            // At most ten references are noted, which keeps the message readable when much was
            // erased.
            if (reference && m_erased.count(handle) && m_references.size() < 10)
                m_references.push_back(L"the " + fromUtf8(o.type) + L" with handle " +
                                       fromUtf8(o.value(5, "?")) +
                                       L" refers to the erased entity " + fromUtf8(handle));
            return true;
        });
    }
    m_out.object(o);
}

// A layer record with what cadhost holds of the layer (colour, on, frozen, locked) brought up to
// date; its other groups as read.
void Saver::writeLayer(const DxfObject& o) {
    auto found = m_layers.find(o.value(2));
    // A record the drawing has no layer for goes out as read.
    if (found == m_layers.end()) return m_out.object(o);
    const LayerEntry& s = found->second;
    DxfPairs pairs = o.pairs();
    bool color = false;
    for (auto& p : pairs) {
        if (p.first == 62) {
            // A negative colour number marks a layer that is off: colour 7 is written as -7.
            p.second = std::to_string(s.off ? -s.color : s.color);
            color = true;
        } else if (p.first == 70) {
            // Bit 1 is frozen and bit 4 is locked; ~5 clears both and leaves the others alone. A
            // record with 65 (64 + 1) whose layer is now thawed and locked becomes 64, then 68.
            const int flags =
                (std::atoi(p.second.c_str()) & ~5) | (s.frozen ? 1 : 0) | (s.locked ? 4 : 0);
            p.second = std::to_string(flags);
        }
    }
    // A record without a colour group gets one, since the off state has no other place.
    if (!color) pairs.emplace_back(62, std::to_string(s.off ? -s.color : s.color));
    m_out.object(o.type, pairs);
}

void Saver::writeNewLayers() {
    for (const std::string& name : m_newLayers) {
        const LayerEntry& s = m_layers[name];
        DxfPairs pairs;
        // The order of the groups matters: handle, owner and subclass markers come before the
        // layer's data. R12 knows neither owners nor subclass markers, so those are left out for
        // it.
        if (m_handles) pairs.emplace_back(5, newHandle());
        if (!m_r12) {
            if (!m_layerTable.empty()) pairs.emplace_back(330, m_layerTable);
            pairs.emplace_back(100, "AcDbSymbolTableRecord");
            pairs.emplace_back(100, "AcDbLayerTableRecord");
        }
        pairs.emplace_back(2, name);
        pairs.emplace_back(70, std::to_string((s.frozen ? 1 : 0) | (s.locked ? 4 : 0)));
        pairs.emplace_back(62, std::to_string(s.off ? -s.color : s.color));
        pairs.emplace_back(6, m_r12 ? "CONTINUOUS" : "Continuous");
        m_out.object("LAYER", pairs);
    }
}

// The objects dxflib writes for the entity, in R12 or R2000 form.
bool Saver::capture(AcDbObjectId id, std::vector<Object>& objects, std::wstring& error) {
    bool ok = false;
    // The number of objects an R12 file must show for the entity, not counting vertices and end
    // markers; 0 means R12 has no form for it.
    size_t curves = 1;
    std::wstring kind;
    {
        // The block limits how long the entity stays open: it is closed before the captured groups
        // are sorted into objects. The kind's name is taken inside for the same reason.
        const Opened<AcDbEntity> entity(id, AcDb::kForRead);
        if (!entity) {
            error = L"an entity of the drawing cannot be read (it is open elsewhere)";
            return false;
        }
        // The capture is shared by all entities, so what the last one left must go first.
        m_capture->pairs().clear();
        ok = m_writer->writeEntity(*entity, error);
        // What R12 holds of cadhost's kinds: lines, circles, arcs, polylines, and regions of
        // those (each edge one curve); dxflib writes nothing for the others.
        if (m_r12 && ok) {
            if (const AcDbRegion* region = AcDbRegion::cast(entity.get())) {
                curves = 0;
                for (const ShapeLoop& loop : shapeLoops(region->shape()))
                    curves += loop.edges.size();
            } else if (!AcDbLine::cast(entity.get()) && !AcDbCircle::cast(entity.get()) &&
                       !AcDbArc::cast(entity.get()) && !AcDbPolyline::cast(entity.get())) {
                curves = 0;
            }
        }
        kind = entity->isA() ? entity->isA()->name() : L"entity";
    }
    if (!ok) return false;
    for (auto& p : m_capture->pairs()) {
        // Group 0 starts a new object and every following group belongs to it; groups ahead of the
        // first 0 have no object and are dropped.
        if (p.first == 0) {
            objects.push_back(Object{p.second, {}});
            continue;
        }
        if (p.first == 5) continue;  // handles are given by place
        if (!objects.empty()) objects.back().pairs.push_back(std::move(p));
    }
    if (m_r12) {
        // A region bounded by four lines must yield four curves. If dxflib wrote only three, the
        // counts differ and the save fails instead of losing an edge without a word.
        size_t written = 0;
        for (const Object& o : objects)
            if (o.type != "VERTEX" && o.type != "SEQEND") ++written;
        if (curves == 0 || written != curves) {
            error = L"an R12 file cannot hold the drawing's " + kind +
                    L" (R12 has lines, circles, arcs and polylines only): save as R2000 or later";
            return false;
        }
    }
    return true;
}

// Gives an object written anew its handle and, for an entity of its own, its owner.
void Saver::place(Object& object, const std::string& handle, bool owned) {
    // The head goes in front of the captured groups because handle and owner precede the subclass
    // data. Vertices and end markers pass owned as false and get no group 330 here.
    DxfPairs head;
    if (m_handles) head.emplace_back(5, handle);
    if (owned && !m_r12 && !m_modelSpace.empty()) head.emplace_back(330, m_modelSpace);
    object.pairs.insert(object.pairs.begin(), head.begin(), head.end());
}

bool Saver::writeChanged(size_t i, AcDbObjectId id, std::wstring& error) {
    std::vector<Object> objects;
    if (!capture(id, objects, error)) return false;
    // m_kept is not null here: writeSection() comes this way only for ids found in
    // m_kept->changed. A region was read from several tagged curves, and after a change its edges
    // need not match them in number or order.
    const bool region =
        m_kept->scan.objects[i].has(1001) && regionTagOf(m_kept->scan.objects[i]).region != 0;
    // The file's chain for the entity: the entity, then its vertices and end.
    std::vector<size_t> chain;
    // Objects made into one entity stand together in the file. An old-style polyline with three
    // vertices gives a chain of five: POLYLINE, three VERTEX and SEQEND.
    for (size_t k = i; k < m_scan.objects.size() && heldAs(k) == id; ++k) chain.push_back(k);
    if (region || objects.empty()) {
        // All edges of a region are written anew with fresh handles; the old curves are left out
        // because writeSection() finds the id in m_rewritten.
        for (Object& o : objects) {
            place(o, newHandle(), true);
            m_out.object(o.type, o.pairs);
        }
        return true;
    }
    const bool sameChain = chain.size() == objects.size();
    for (size_t k = 0; k < objects.size(); ++k) {
        Object& o = objects[k];
        // The first object always answers to the first of the chain. The rest are paired only when
        // the counts agree: after a vertex was added, the k-th one may no longer be the same
        // vertex, so all of them get new handles.
        const DxfObject* read = k == 0 || sameChain ? &m_scan.objects[chain[k]] : nullptr;
        if (read && read->type == o.type) {
            DxfPairs pairs = mergeObject(o.type, o.pairs, read->pairs());
            DxfPairs out;
            // The file's handle is kept; the next free one stands in if the file gave none, and
            // only then does the line below advance the counter.
            if (m_handles) out.emplace_back(5, read->value(5, hex(m_nextHandle)));
            if (!read->has(5) && m_handles) ++m_nextHandle;
            // The handle is already in front, so a group 5 among the merged ones would be a second
            // one.
            for (auto& p : pairs)
                if (p.first != 5) out.push_back(std::move(p));
            m_out.object(o.type, out);
        } else if (read && k == 0) {
            // The same entity in another form (an old-style polyline written as a lightweight
            // one): its handle and the entity groups of the file stay.
            DxfPairs pairs = mergeObject(o.type, o.pairs, read->pairs());
            DxfPairs out;
            if (m_handles) out.emplace_back(5, read->value(5, newHandle()));
            for (auto& p : pairs)
                if (p.first != 5) out.push_back(std::move(p));
            m_out.object(o.type, out);
        } else {
            place(o, newHandle(), k == 0);
            m_out.object(o.type, o.pairs);
        }
    }
    return true;
}

bool Saver::writeNew(std::wstring& error) {
    for (const AcDbObjectId& id : liveModelSpaceEntities(m_db)) {
        // Held entities were dealt with at their place in the file, whether written as read,
        // rewritten or left out.
        if (m_kept && m_kept->isHeld(id)) continue;
        std::vector<Object> objects;
        if (!capture(id, objects, error)) return false;
        // A handle below m_fileTop might belong to something in the file, so it is replaced. With
        // a top of 2B, an entity numbered 2D keeps it and one numbered 1F gets a fresh handle.
        const unsigned long long own = id.handle().value();
        for (size_t k = 0; k < objects.size(); ++k) {
            const bool entity = objects[k].type != "VERTEX" && objects[k].type != "SEQEND";
            // The first object is the entity (or a region's first edge); the rest are its
            // vertices and end, or the region's other edges.
            place(objects[k], k == 0 && own >= m_fileTop ? hex(own) : newHandle(), entity);
            m_out.object(objects[k].type, objects[k].pairs);
        }
    }
    return true;
}

// Writes the objects from first up to, but not including, last. save() passes 0 and 0 for a file
// without an entities section, which leaves just the new entities between the section's start and
// end.
bool Saver::writeSection(const std::string& name, size_t first, size_t last, std::wstring& error) {
    m_out.pair(0, "SECTION");
    m_out.pair(2, name);
    for (size_t i = first; i < last; ++i) {
        const DxfObject& o = m_scan.objects[i];
        if (m_dropped.count(i)) continue;
        if (o.section == DxfSection::Tables) {
            // ENDTAB does not name its table, so the name is remembered from the TABLE object
            // before it.
            if (o.type == "TABLE") m_table = o.value(2);
            if (o.type == "TABLE" && m_table == "LAYER" && !m_newLayers.empty()) {
                DxfPairs pairs = o.pairs();
                // Group 70 of a table head counts its records: 3 becomes 5 when two layers are
                // added.
                for (auto& p : pairs)
                    if (p.first == 70)
                        p.second = std::to_string(std::atoi(p.second.c_str()) +
                                                  static_cast<int>(m_newLayers.size()));
                m_out.object(o.type, pairs);
                continue;
            }
            // The new records go out here, ahead of the ENDTAB itself, which falls through to
            // writeRaw() below; later they would stand outside the table.
            if (o.type == "ENDTAB" && m_table == "LAYER") writeNewLayers();
            if (o.type == "LAYER") {
                writeLayer(o);
                continue;
            }
        }
        const AcDbObjectId id = heldAs(i);
        // Objects that are no entity, and entities neither changed nor erased, go out as read.
        if (id.isNull() || (!changed(id) && !id.isErased())) {
            writeRaw(i);
            continue;
        }
        // The objects of an erased entity are all skipped. A changed one is written whole at its
        // first object, and the later ones stop here.
        if (id.isErased() || m_rewritten.count(id)) continue;
        m_rewritten.insert(id);
        if (!writeChanged(i, id, error)) return false;
    }
    // New entities must precede ENDSEC to be part of the section.
    if (name == "ENTITIES" && !writeNew(error)) return false;
    m_out.pair(0, "ENDSEC");
    return true;
}

// Must run after all sections are written, because $HANDSEED has to lie above every handle they
// used.
void Saver::writeHeader(Output& header) {
    for (const std::string& comment : m_scan.comments) header.pair(999, comment);
    header.pair(0, "SECTION");
    header.pair(2, "HEADER");
    const auto& vars = m_scan.header;
    bool seed = false, codePage = false;
    for (size_t i = 0; i < vars.size(); ++i) {
        // Group 9 names a variable and the groups up to the next 9 are its values; those of a
        // variable kept as read pass through here.
        if (vars[i].first != 9) {
            header.pair(vars[i].first, vars[i].second);
            continue;
        }
        const std::string& name = vars[i].second;
        // Writes the variable with its new value and moves the loop's own i past the old values,
        // which would otherwise be copied after it.
        auto replace = [&](int code, const std::string& value) {
            header.pair(9, name);
            header.pair(code, value);
            while (i + 1 < vars.size() && vars[i + 1].first != 9) ++i;
        };
        if (name == "$ACADVER") {
            replace(1, m_version);
        } else if (name == "$HANDSEED") {
            replace(5, hex(m_nextHandle));
            seed = true;
        } else if (name == "$CLAYER") {
            replace(8, m_currentLayer);
        } else {
            if (name == "$DWGCODEPAGE") codePage = true;
            header.pair(9, name);
        }
    }
    // A scan without header variables still needs the version in its file.
    if (vars.empty()) {
        header.pair(9, "$ACADVER");
        header.pair(1, m_version);
    }
    // Names the same code page that m_out falls back on when the scan has none, so that the header
    // agrees with how the text was encoded.
    if (!codePage && !isUtf8Version(m_version)) {
        header.pair(9, "$DWGCODEPAGE");
        header.pair(3, "ANSI_1252");
    }
    if (!seed && m_handles) {
        header.pair(9, "$HANDSEED");
        header.pair(5, hex(m_nextHandle));
    }
    header.pair(0, "ENDSEC");
}

// The target is opened only after header and body are complete in memory, so an entity that cannot
// be written leaves a file already at path as it was.
bool Saver::save(const std::string& path, std::wstring& error, std::vector<std::wstring>& notes) {
    survey();
    readLayers();
    bool entities = false;
    for (size_t s = 0; s < m_scan.sections.size(); ++s) {
        const std::string& name = m_scan.sections[s].first;
        if (name == "HEADER") continue;
        const size_t first = m_scan.sections[s].second;
        // A section ends where the next one starts, the last at the end of the objects.
        const size_t last =
            s + 1 < m_scan.sections.size() ? m_scan.sections[s + 1].second : m_scan.objects.size();
        if (name == "ENTITIES") entities = true;
        if (!writeSection(name, first, last, error)) return false;
    }
    if (!entities && !writeSection("ENTITIES", 0, 0, error)) return false;
    m_out.pair(0, "EOF");
    // The header's text is encoded by the same rule as the body's.
    Output header(isUtf8Version(m_version) ? std::string()
                                           : headerValue(m_scan, "$DWGCODEPAGE", "ANSI_1252"));
    writeHeader(header);

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = L"cannot open the file for writing";
        return false;
    }
    const std::string& head = header.text();
    const std::string& body = m_out.text();
    bool ok = std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
              std::fwrite(body.data(), 1, body.size(), file) == body.size();
    // fclose comes first in the expression so that the file is closed even after a failed write.
    // Its result counts too, since buffered data may fail to reach the disk only then.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        error = L"writing the file failed (is the disk full?)";
        return false;
    }
    for (const std::wstring& reference : m_references)
        notes.push_back(L"The saved drawing is inconsistent: " + reference + L".");
    return true;
}

// What a new drawing's file holds before its layers and entities: dxflib's tables and blocks.
bool skeleton(const std::string& path, bool r12, DxfScan& scan, std::wstring& error) {
    // An empty database gives the tables and blocks every file needs; the drawing's own layers and
    // entities are then added by Saver as new ones.
    AcDbDatabase empty;
    const std::string file = path + ".skeleton";
    bool ok = writeDxfFile(file, empty, error, r12 ? DL_Codes::AC1009 : DL_Codes::AC1015) &&
              scanDxfFile(file, scan, error);
    // The temporary file is removed after a failure as well, and the error code keeps a failed
    // removal from throwing.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return ok;
}

}  // namespace

bool writeDrawingFile(const std::string& path, AcDbDatabase& database,
                      const std::string& versionCode, std::wstring& error,
                      std::vector<std::wstring>& notes) {
    const KeptDrawing* found = keptDrawingOf(database);
    // A drawing that keeps only its last saved version has no sections to write back and is
    // treated like a new one.
    const KeptDrawing* kept = found && found->hasFile() ? found : nullptr;
    const bool r12 = isR12Version(versionCode);
    // Kept groups can be written back only within the same family, R12 or later; a file that names
    // no version counts as R12. AC1015 saved as AC1018 keeps everything, AC1009 saved as AC1015
    // starts from the skeleton.
    if (kept && isR12Version(kept->scan.version.empty() ? "AC1009" : kept->scan.version) == r12)
        return Saver(database, kept->scan, kept, versionCode).save(path, error, notes);
    DxfScan scan;
    if (!skeleton(path, r12, scan, error)) return false;
    if (kept)
        notes.push_back(
            L"What cadhost does not hold of the drawing (entities, blocks, tables, "
            L"objects) was left out: it cannot be carried between R12 and " +
            fromUtf8(std::string(r12 ? "R2000 or later" : "later versions")) + L".");
    // The null pointer makes Saver treat every live entity as new, including those read from the
    // file.
    return Saver(database, scan, nullptr, versionCode).save(path, error, notes);
}

}  // namespace cadhost
