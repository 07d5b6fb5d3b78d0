// The mixer and the platform.
#include "app/platform.h"
#include "lua/binder.h"
#include "lua/module.h"
#include "sound/sound_mixer.h"

void BindServices(lua_State* L) {
    LuaClass<CSoundMixer>(L).Method("StartSong", &CSoundMixer::StartSong, false);

    LuaClass<CPlatform>(L)
        .Static("IsPlatformServiceConnected", &CPlatform::IsPlatformServiceConnected)
        .Static("GetPlatformType", &CPlatform::GetPlatformType);
}
