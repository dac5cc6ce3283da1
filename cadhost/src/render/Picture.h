// Pictures of model space: PNG or SVG files drawn with cairo, through a temporary file.
#pragma once

#include <string>

#include "dbobject.h"

namespace cadhost {

enum class PictureFormat { Png, Svg };

// The part of the drawing a picture shows and the picture's size in pixels (SVG: points).
struct PictureOptions {
    int width = 1000;
    int height = 750;
    // The world window to show; when not set, the drawing's extents with a margin.
    bool hasWindow = false;
    AcGePoint2d windowMin, windowMax;
};

// Draws the visible entities of model space (regions and hatches filled, holes left open,
// construction lines and rays clipped to the picture) and writes the picture to path. false
// with error when it cannot be written; an existing file is then left as it was.
bool writePicture(const std::string& path, PictureFormat format, AcDbDatabase& database,
                  std::wstring& error);
bool writePicture(const std::string& path, PictureFormat format, AcDbDatabase& database,
                  const PictureOptions& options, std::wstring& error);

}  // namespace cadhost
