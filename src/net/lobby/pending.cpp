#include "foundation/pending.h"
#include "net/lobby/dp_provider_jingle.h"

// clang-format off
DPProviderJingle::DPProviderJingle() { NOT_YET_BUILT(); }
DPProviderJingle::~DPProviderJingle() = default;
void DPProviderJingle::Connect(int session, const char* name) { NOT_YET_BUILT(); }
bool DPProviderJingle::IsConnected() const { NOT_YET_BUILT(); return {}; }
bool DPProviderJingle::Listen(int session, const char* name) { NOT_YET_BUILT(); return {}; }
bool DPProviderJingle::Pump(DP_Event& event) { NOT_YET_BUILT(); return {}; }
void DPProviderJingle::Close() { NOT_YET_BUILT(); }
void DPProviderJingle::RequestSessionDetails(int session) { NOT_YET_BUILT(); }
void DPProviderJingle::AllowJoin(bool allow) { NOT_YET_BUILT(); }
void DPProviderJingle::SetVersion(const char* version) { NOT_YET_BUILT(); }
bool DPProviderJingle::IsBackendConnected() const { NOT_YET_BUILT(); return {}; }
