// The fog over one 64 x 64 tile, which the area view keeps beside each tile's texture.
#pragma once

#include <array>
#include <cstdint>

// A byte for each quarter (top left, top right, bottom left, bottom right). The low four bits are its unexplored
// corners and the high four its unseen ones, each anticlockwise from the top left.
using TILE_CODE = std::array<uint8_t, 4>;
