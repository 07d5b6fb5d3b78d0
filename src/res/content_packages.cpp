#include "res/content_packages.h"

#include "foundation/files.h"
#include "res/2da.h"
#include "res/resource_manager.h"

namespace {

constexpr CResRef PACKAGE_TABLE = "DLC";

}  // namespace

int DLCGetCount() { return C2DArray(PACKAGE_TABLE).GetHeight(); }

ContentPackage DLCGet(int id) {
    const C2DArray table(PACKAGE_TABLE);
    if (id < 1 || id > table.GetHeight()) return {};
    return {table.GetRowName(id - 1), static_cast<uint32_t>(table.GetAtLong(0, id - 1))};
}

int dimmGetMissingBiffDLCId() {
    const CString path = ResourceManager::Get().LastMissingBif();
    if (path.IsEmpty()) return 0;
    if (FolderOf(path).empty() || ExtensionOf(path).empty()) return -1;
    const int row = C2DArray(PACKAGE_TABLE).FindRow(StemOf(path));
    return row == C2DArray::NOT_FOUND ? 0 : row + 1;
}
