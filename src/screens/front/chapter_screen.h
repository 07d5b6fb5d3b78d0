// The screen that tells a chapter, a dream or an epilogue.
#pragma once

#include <cstdint>

#include "app/tavosh_engine.h"
#include "res/res_ref.h"

class CResRef;

class CScreenChapter : public CTavoshEngine {
public:
    // The sound device was opened again, so a text that is being read begins anew.
    void OnMixerInitialize();
    // False when the text's table has no lines. An empty name takes the dream that the variable "DREAM" numbers.
    bool StartDream(bool fromInn, const CString& name);
    // The first dream after `index` that has a text and that the chapter has come to; -1 when there is none.
    void GetNextDreamIndex(int32_t& index) const;
    // The text that opens a chapter, from that table.
    void StartChapter(const CResRef& text);
    // The text of that table, such as the end credits.
    void StartTextScreen(const CString& name);
    // The host starts them for every player.
    void StartChapterMultiplayerHost(uint8_t chapter, const CResRef& text);
    void StartTextScreenMultiplayerHost(const CResRef& text);
};
