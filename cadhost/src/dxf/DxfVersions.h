// The DXF versions cadhost writes: their $ACADVER codes and the names users give them.
#pragma once

#include <string>

namespace cadhost {

// "AC1015" for "R2000", "2000" or "AC1015" (any case); empty for a name that is none of
// R12, R2000, R2004, R2007, R2010, R2013, R2018.
std::string versionCode(const std::string& name);
// "R2000" for "AC1015"; the code itself for one cadhost does not name.
std::string versionName(const std::string& code);
// The names offered, "R12/R2000/.../R2018".
const char* versionChoices();
// R2007 and later files are UTF-8; earlier ones in their code page.
bool isUtf8Version(const std::string& code);
// R12 files have no subclass markers, owners or the entity kinds of R13 and later.
bool isR12Version(const std::string& code);

}  // namespace cadhost
