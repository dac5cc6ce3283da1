// The cadhost program's file arguments: the drawing it opens, and the drawing and pictures
// it writes when it is done.
#pragma once

#include <string>

namespace cadhost {

class Application;

// Reads the DXF drawing into a new current document of application, zoomed to its extents,
// and puts the note of what was skipped, if anything, on the transcript. false with error
// (naming the file, what is wrong and where) when it cannot be read; no document is opened.
bool openDrawingDocument(Application& application, const std::string& path, std::wstring& error);

// Writes the current drawing as DXF (when dxfPath is not empty) and as PNG and SVG pictures
// (when those paths are not empty). false with error at the first that cannot be written.
bool writeProgramOutputs(Application& application, const std::string& dxfPath,
                         const std::string& pngPath, const std::string& svgPath,
                         std::wstring& error);

}  // namespace cadhost
