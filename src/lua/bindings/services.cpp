// The cursor, the mixer, the movie screen, the tooltips' key hints and the platform.
#include "app/platform.h"
#include "lua/binder.h"
#include "lua/module.h"
#include "screens/front/movie_screen.h"
#include "screens/view/cursor.h"
#include "screens/view/tooltip.h"
#include "sound/sound_mixer.h"

void BindServices(lua_State* L) {
    LuaClass<CZorCursor>(L).Method(
        "SetCursor", [](CZorCursor& cursor, int number) { cursor.SetCursor(number, false, CZorCursor::ANY_FRAME); });

    LuaClass<CSoundMixer>(L).Method("StartSong", &CSoundMixer::StartSong, false);

    LuaClass<CTavoshProjector, CTavoshEngine>(L).Method("PlayMovie", &CTavoshProjector::PlayMovie);

    LuaClass<CZorToolTip>(L).Static("FormatTooltipPrefix", &CZorToolTip::FormatTooltipPrefix);

    LuaClass<CPlatform>(L)
        .Static("IsPlatformServiceConnected", &CPlatform::IsPlatformServiceConnected)
        .Static("GetPlatformType", &CPlatform::GetPlatformType);
}
