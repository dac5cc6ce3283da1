// The module's resources: its string table (string 100, the module's name) and its version
// information, which the host's loader finds by their exported name.
#include "host/HostServices.h"

namespace {

const CadhostStringResource kStrings[] = {
    {100, L"Morvat"},
};

const CadhostVersionInfo kVersion = {
    L"1.0.0.0",                                                        // fileVersion
    L"1.0.0.0",                                                        // productVersion
    L"ZOR4",                                                           // companyName
    L"Divides a region's area by a vertical line; watches a drawing",  // fileDescription
    L"ZOR4Morvat",                                                     // productName
    L"ZOR4Morvat",                                                     // internalName
    L"ZOR4Morvat.arx",                                                 // originalFilename
    L"",                                                               // legalCopyright
};

}  // namespace

ARX_EXPORT const CadhostModuleResources cadhostModuleResources = {
    kStrings, static_cast<int>(sizeof(kStrings) / sizeof(kStrings[0])), &kVersion};
