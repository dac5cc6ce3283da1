// LAYER: the drawing's layers made, made current, switched on and off, frozen and thawed,
// coloured, and listed, option after option until Enter. The current layer cannot be frozen,
// and is turned off only after a question.
#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "db/Opened.h"
#include "dbsymtab.h"
#include "editor/CommandContext.h"
#include "editor/Editor.h"
#include "editor/Prompts.h"

namespace cadhost {
namespace {

const wchar_t* const kColorNames[] = {L"red",  L"yellow",  L"green", L"cyan",
                                      L"blue", L"magenta", L"white"};

std::wstring upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

std::wstring colorText(int color) {
    const std::wstring number = std::to_wstring(color);
    return color >= 1 && color <= 7 ? number + L" (" + kColorNames[color - 1] + L")" : number;
}

// A colour typed as a number 1..255 or one of the seven names; 0 when it is neither.
int parseColor(const std::wstring& text) {
    for (int i = 0; i < 7; ++i)
        if (upper(text) == upper(kColorNames[i])) return i + 1;
    double value = 0.0;
    if (!parseReal(text, value) || value != static_cast<int>(value) || value < 1 || value > 255)
        return 0;
    return static_cast<int>(value);
}

// The names of a comma-separated list, trimmed; empty ones dropped.
std::vector<std::wstring> splitNames(const std::wstring& list) {
    std::vector<std::wstring> names;
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(L',', start);
        std::wstring name = list.substr(start, comma == std::wstring::npos ? comma : comma - start);
        const size_t first = name.find_first_not_of(L' ');
        const size_t last = name.find_last_not_of(L' ');
        if (first != std::wstring::npos) names.push_back(name.substr(first, last - first + 1));
        if (comma == std::wstring::npos) return names;
        start = comma + 1;
    }
}

// Characters a layer name cannot hold.
bool validLayerName(const std::wstring& name) {
    return !name.empty() && name.find_first_of(L"<>/\\\":;?*|,=`") == std::wstring::npos;
}

struct LayerInfo {
    AcDbObjectId id;
    std::wstring name;
};

// The drawing's live layers, in table order.
std::vector<LayerInfo> layersOf(AcDbDatabase& database) {
    std::vector<LayerInfo> layers;
    const Opened<AcDbLayerTable> table(database.layerTableId(), AcDb::kForRead);
    if (!table) return layers;
    for (const AcDbObjectId& id : table->recordIds()) {
        const Opened<AcDbLayerTableRecord> layer(id, AcDb::kForRead);
        if (layer) layers.push_back({id, layer->getName()});
    }
    return layers;
}

AcDbObjectId findLayer(AcDbDatabase& database, const std::wstring& name) {
    for (const LayerInfo& layer : layersOf(database))
        if (upper(layer.name) == upper(name)) return layer.id;
    return AcDbObjectId::kNull;
}

// The layers a name list means ("*" all of them); each name that is no layer is reported.
std::vector<LayerInfo> namedLayers(CommandContext& context, const std::wstring& list) {
    const std::vector<LayerInfo> all = layersOf(context.database());
    if (list == L"*") return all;
    std::vector<LayerInfo> named;
    for (const std::wstring& name : splitNames(list)) {
        bool found = false;
        for (const LayerInfo& layer : all)
            if (upper(layer.name) == upper(name)) {
                named.push_back(layer);
                found = true;
            }
        if (!found) context.message(L"Cannot find layer \"" + name + L"\".");
    }
    return named;
}

// Asks for text; false on cancel or Enter.
bool askText(CommandContext& context, const std::wstring& prompt, std::wstring& text) {
    for (;;) {
        const PromptStatus status = context.getString(prompt, text);
        return status == PromptStatus::Ok;
    }
}

// A new layer of that name (colour 7, on, thawed); its id, null when it cannot be added.
AcDbObjectId addLayer(AcDbDatabase& database, const std::wstring& name) {
    const Opened<AcDbLayerTable> table(database.layerTableId(), AcDb::kForWrite);
    if (!table) return AcDbObjectId::kNull;
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name.c_str());
    AcDbObjectId id;
    if (table->add(id, layer) == Acad::eOk)
        layer->close();  // the database owns it now
    else
        delete layer;
    return id;
}

// Makes the named layers that do not exist yet; the id of the last name, existing or made.
AcDbObjectId newLayers(CommandContext& context, const std::wstring& list) {
    AcDbObjectId last;
    for (const std::wstring& name : splitNames(list)) {
        if (!validLayerName(name)) {
            context.message(L"Invalid layer name \"" + name + L"\".");
            continue;
        }
        last = findLayer(context.database(), name);
        if (!last.isNull()) {
            context.message(L"Layer \"" + name + L"\" already exists.");
            continue;
        }
        last = addLayer(context.database(), name);
    }
    return last;
}

bool isFrozen(AcDbObjectId id) {
    const Opened<AcDbLayerTableRecord> layer(id, AcDb::kForRead);
    return layer && layer->isFrozen();
}

void makeCurrent(CommandContext& context, const LayerInfo& layer) {
    if (isFrozen(layer.id)) {
        context.message(L"Cannot set a frozen layer current: \"" + layer.name + L"\" is frozen.");
        return;
    }
    context.database().setClayer(layer.id);
}

enum class Change { On, Off, Freeze, Thaw, Color };

// Whether the user really wants the current layer off (Yes); false on No or Enter, and
// cancelled set on a cancel.
bool reallyOff(CommandContext& context, const std::wstring& name, bool& cancelled) {
    std::wstring answer;
    const PromptStatus status = context.getKeyword(
        L"Really want layer \"" + name + L"\" (the CURRENT layer) off? [Yes/No] <N>: ",
        {L"Yes", L"No"}, answer);
    cancelled = status == PromptStatus::Cancel;
    return status == PromptStatus::Keyword && answer == L"Yes";
}

// Applies one change to each layer of the list; the current layer is not frozen, and is
// turned off only when the user says so. false on a cancel.
bool changeLayers(CommandContext& context, const std::vector<LayerInfo>& layers, Change change,
                  int color = 7) {
    const AcDbObjectId current = context.database().clayer();
    for (const LayerInfo& info : layers) {
        if (change == Change::Freeze && info.id == current) {
            context.message(L"Cannot freeze layer \"" + info.name +
                            L"\".  It is the CURRENT layer.");
            continue;
        }
        bool cancelled = false;
        if (change == Change::Off && info.id == current &&
            !reallyOff(context, info.name, cancelled)) {
            if (cancelled) return false;
            continue;
        }
        const Opened<AcDbLayerTableRecord> layer(info.id, AcDb::kForWrite);
        if (!layer) {
            context.message(L"Layer \"" + info.name + L"\" cannot be changed: it is open.");
            continue;
        }
        switch (change) {
            case Change::On: layer->setIsOff(false); break;
            case Change::Off: layer->setIsOff(true); break;
            case Change::Freeze: layer->setIsFrozen(true); break;
            case Change::Thaw: layer->setIsFrozen(false); break;
            case Change::Color: layer->setColorIndex(color); break;
        }
    }
    return true;
}

void listLayers(CommandContext& context, const std::wstring& list) {
    const AcDbObjectId current = context.database().clayer();
    context.message(L"Layer name                       State            Color");
    for (const LayerInfo& info : namedLayers(context, list.empty() ? L"*" : list)) {
        std::wstring line = L"\"" + info.name + L"\"";
        {
            const Opened<AcDbLayerTableRecord> layer(info.id, AcDb::kForRead);
            if (!layer) continue;
            line.resize(std::max<size_t>(line.size() + 1, 33), L' ');
            std::wstring state = std::wstring(layer->isOff() ? L"Off" : L"On") +
                                 (layer->isFrozen() ? L" Frozen" : L" Thawed");
            state.resize(17, L' ');
            line += state + colorText(layer->colorIndex());
        }
        if (info.id == current) line += L"  (current)";
        context.message(line);
    }
}

// One option of the LAYER prompt; false when the command is to end (a cancel).
bool layerOption(CommandContext& context, const std::wstring& option) {
    std::wstring text;
    if (option == L"?") {
        std::wstring list;
        const PromptStatus status = context.getString(L"Enter layer name(s) to list <*>: ", list);
        if (status == PromptStatus::Cancel) return false;
        listLayers(context, list);
        return true;
    }
    if (option == L"Make" || option == L"Set") {
        const std::wstring prompt = option == L"Make"
                                        ? L"Enter name for new layer (becomes the current layer): "
                                        : L"Enter layer name to make current: ";
        if (!askText(context, prompt, text)) return true;
        // Make takes an existing layer as it is.
        if (option == L"Make" && splitNames(text).size() == 1 &&
            findLayer(context.database(), splitNames(text)[0]).isNull())
            newLayers(context, text);
        const std::vector<LayerInfo> layers = namedLayers(context, text);
        if (layers.size() == 1) makeCurrent(context, layers[0]);
        return true;
    }
    if (option == L"New") {
        if (askText(context, L"Enter name list for new layer(s): ", text)) newLayers(context, text);
        return true;
    }
    if (option == L"Color") {
        int color = 0;
        while (color == 0) {
            if (!askText(context, L"Enter color name or number (1-255): ", text)) return true;
            color = parseColor(text);
            if (color == 0) context.message(L"Invalid color: give 1 to 255 or a color name.");
        }
        if (askText(context, L"Enter name list of layer(s) for color " + colorText(color) + L": ",
                    text))
            return changeLayers(context, namedLayers(context, text), Change::Color, color);
        return true;
    }
    const struct {
        const wchar_t* option;
        const wchar_t* prompt;
        Change change;
    } kSwitches[] = {
        {L"ON", L"Enter name list of layer(s) to turn on: ", Change::On},
        {L"OFF", L"Enter name list of layer(s) to turn off: ", Change::Off},
        {L"Freeze", L"Enter name list of layer(s) to freeze: ", Change::Freeze},
        {L"Thaw", L"Enter name list of layer(s) to thaw: ", Change::Thaw},
    };
    for (const auto& entry : kSwitches)
        if (option == entry.option && askText(context, entry.prompt, text))
            return changeLayers(context, namedLayers(context, text), entry.change);
    return true;
}

std::wstring currentLayerName(AcDbDatabase& database) {
    for (const LayerInfo& layer : layersOf(database))
        if (layer.id == database.clayer()) return layer.name;
    return L"";
}

CommandResult layerCommand(CommandContext& context) {
    for (;;) {
        context.message(L"Current layer:  \"" + currentLayerName(context.database()) + L"\"");
        std::wstring option;
        const PromptStatus status = context.getKeyword(
            L"Enter an option [?/Make/Set/New/ON/OFF/Color/Freeze/Thaw]: ",
            {L"?", L"Make", L"Set", L"New", L"ON", L"OFF", L"Color", L"Freeze", L"Thaw"}, option);
        if (status == PromptStatus::Cancel) return RTCAN;
        if (status == PromptStatus::None) return RTNORM;
        if (!layerOption(context, option)) return RTCAN;
    }
}

}  // namespace

CADHOST_BUILTIN(
    L"LAYER", layerCommand,
    {L"Makes, sets, switches on and off, freezes, thaws, colours and lists layers",
     L"Enter an option [?/Make/Set/New/ON/OFF/Color/Freeze/Thaw]: (until Enter)\n"
     L"each option then asks for a layer name or a comma-separated name list (* for all); "
     L"Color first asks for a colour name or number 1-255"});

}  // namespace cadhost
