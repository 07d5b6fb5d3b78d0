// The player's options, as the game uses them.
#pragma once

class CGameOptions {};
