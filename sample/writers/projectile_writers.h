// The writer of projectile resources (PRO).
#pragma once

#include "foundation/bytes.h"
#include "res/projectile_file.h"

// Each part at its place, as long as the area kind reads; `size` cuts the file shorter.
Bytes WritePro(const CProjectileBAMFileFormat& record, size_t size = CProjectileBAMFileFormat::FILE_SIZE);
