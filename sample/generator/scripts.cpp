// Compiles each NAME.baf of sample/data into the script resource NAME, with the engine's own compiler. Those in
// data/scripts/party/ are the scripts that the player may give a party member on its record.
#include "foundation/files.h"
#include "generator/sample.h"
#include "world/script/script_file.h"
#include "world/script/statement_shape.h"

namespace {

constexpr std::string_view PARTY_SCRIPTS = "data/scripts/party/";

// A mistake in a signature would otherwise show only when some dialogue first uses the statement.
void CheckSignatures(Sample& sample, const CResRef& listName, bool areTriggers) {
    const CAIIdList list(listName);
    for (const CAIId& entry : list.GetEntries()) {
        const char* signature = entry.m_line.c_str();
        const StatementShape* shape = StatementShape::Of(entry.m_line);
        if (!shape || (areTriggers && !shape->triggerChecks)) {
            sample.Fail("%s has no shape that compiles", signature);
            continue;
        }
        if (list.Find(entry.m_name) != &entry) sample.Fail("%s repeats a name", signature);

        const int count = shape->Kinds().GetLength();
        if (!CAIScriptFile::GetParameter(count + 1, entry.m_line).empty()) {
            sample.Fail("%s has a parameter that is never read", signature);
        }
        for (int n = 1; n <= count; ++n) {
            const CResRef values = CAIScriptFile::GetParameterList(n, entry.m_line);
            if (values.IsValid() && !dimmResourceExists(values, RES_IDS)) sample.Fail("%s names no list", signature);
        }
    }
}

}  // namespace

SAMPLE_TOPIC(Scripts) {
    CheckSignatures(sample, "ACTION", false);
    CheckSignatures(sample, "TRIGGER", true);

    CAIScriptFile compiler;
    for (const CString& path : sample.ListSources("data", "*.baf")) {
        compiler.ParseFileString(sample.ReadText(path));
        if (!compiler.m_sErrors.IsEmpty()) sample.Fail("%s:\n%s", path.c_str(), compiler.m_sErrors.c_str());
        const bool forTheParty = path.Find(PARTY_SCRIPTS) == 0;
        sample.AddResource(CString(StemOf(path)) + (forTheParty ? ".bs" : ".bcs"), compiler.m_pScript->Marshal());
    }
}
