// The engine reads all menus from one text. Here they are kept in several files, which are joined in name order.
#include "generator/sample.h"

SAMPLE_TOPIC(Menus) {
    std::vector<CString> files = sample.ListSources("menus", "*.menu");
    std::ranges::sort(files);

    CString text;
    for (const CString& path : files) text += "-- " + path + "\n\n" + sample.ReadText(path) + "\n";
    sample.AddResource("ui.menu", text.View());
}
