// The screen that tells a chapter, a dream or an epilogue.
#pragma once

#include "app/tavosh_engine.h"

class CScreenChapter : public CTavoshEngine {
public:
    // The sound device was opened again, so a text that is being read begins anew.
    void OnMixerInitialize();
    // False when the text's table has no lines. An empty name takes the dream that the variable "DREAM" numbers.
    bool StartDream(bool fromInn, const CString& name);
    // The text of that table, such as the end credits.
    void StartTextScreen(const CString& name);
};
