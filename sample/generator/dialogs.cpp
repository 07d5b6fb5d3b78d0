// Compiles each NAME.dialog of sample/data into the dialogue resource NAME. The text form is in docs/formats.md.
#include "foundation/files.h"
#include "generator/sample.h"
#include "writers/dialog_writer.h"

SAMPLE_TOPIC(Dialogs) {
    for (const CString& path : sample.ListSources("data", "*.dialog")) {
        const CString stem(StemOf(path));
        CString errors;
        const std::optional<Bytes> dialog =
            CompileDialogText(CResRef(stem.View()), sample.ReadText(path).View(), errors);
        if (!dialog) {
            sample.Fail("%s:\n%s", path.c_str(), errors.c_str());
            continue;
        }
        sample.AddResource(stem + ".dlg", *dialog);
    }
}
