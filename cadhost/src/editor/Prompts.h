// The prompts a built-in command asks through CommandContext, on the editor's current input.
#pragma once

#include "editor/CommandContext.h"
#include "editor/Input.h"

namespace cadhost {

class Editor;

class Prompts : public CommandContext {
public:
    explicit Prompts(Editor& editor) : m_editor(editor) {}

    PromptStatus getPoint(const std::wstring& prompt, AcGePoint3d& point,
                          const std::vector<std::wstring>& keywords = {},
                          std::wstring* keyword = nullptr,
                          const AcGePoint3d* base = nullptr) override;
    PromptStatus getReal(const std::wstring& prompt, double& value,
                         const std::vector<std::wstring>& keywords = {},
                         std::wstring* keyword = nullptr) override;
    PromptStatus getInteger(const std::wstring& prompt, int& value,
                            const std::vector<std::wstring>& keywords = {},
                            std::wstring* keyword = nullptr) override;
    PromptStatus getDistance(const std::wstring& prompt, double& value,
                             const AcGePoint3d* base = nullptr,
                             const std::vector<std::wstring>& keywords = {},
                             std::wstring* keyword = nullptr) override;
    PromptStatus getKeyword(const std::wstring& prompt, const std::vector<std::wstring>& keywords,
                            std::wstring& keyword) override;
    PromptStatus getString(const std::wstring& prompt, std::wstring& text) override;
    PromptStatus getEntity(const std::wstring& prompt, AcDbObjectId& id,
                           AcGePoint3d& pickPoint) override;
    PromptStatus selectObjects(std::vector<AcDbObjectId>& ids,
                               const std::wstring& prompt = L"Select objects: ") override;
    void message(const std::wstring& text) override;
    AcDbDatabase& database() override;
    Editor& editor() override { return m_editor; }

private:
    Editor& m_editor;
};

// Reply parsing shared by the prompts and acedEntSel.
// A point from text: "x,y", "x,y,z", "@dx,dy[,dz]" or "@d<angle" relative to base, "@" alone
// for base itself.
bool parsePoint(const std::wstring& text, const AcGePoint3d& base, AcGePoint3d& point);
// A whole text that is one finite number.
bool parseReal(const std::wstring& text, double& value);
// The keyword text names: case-insensitive, at least the keyword's leading capitals (the
// whole keyword when it has none); a leading '_' is dropped. Empty when none matches.
std::wstring matchKeyword(const std::wstring& text, const std::vector<std::wstring>& keywords);
// A number as the host echoes it: up to ten significant digits, no trailing zeros.
std::wstring formatNumber(double value);

}  // namespace cadhost
