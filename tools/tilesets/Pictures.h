#pragma once

#include <QImage>
#include <vector>

#include "Theme.h"

// The title picture shown in the start window (320 by 260), and a sheet with
// a small board in every theme. `tiles` holds the themes' tiles in theme order.
QImage logoImage(const std::vector<Tiles>& tiles);
QImage contactSheet(const std::vector<Tiles>& tiles);
