// Reading the search's tolerance and trial limit from the settings file.
#include "divide/Settings.h"

#include "host/ModuleFiles.h"

DivideSettings ReadDivideSettings() {
    DivideSettings settings{0.0, 1};
    wchar_t path[kModulePathSize];
    if (!BuildModuleFilePath(path, L"%s%sZOR4Morvat.ini")) return settings;

    wchar_t text[256] = L"";
    GetPrivateProfileStringW(L"Region", L"EPS", L"0", text, 256, path);
    settings.tolerance = _wtof(text);
    settings.maxLoop =
        static_cast<Adesk::Int32>(GetPrivateProfileIntW(L"Region", L"MAXLOOP", 1, path));
    return settings;
}
