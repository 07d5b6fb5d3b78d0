// Every rule that the engine reads from the game's tables.
#pragma once

class CRuleTables {};
