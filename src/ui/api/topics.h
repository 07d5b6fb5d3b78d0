// Each file of this folder registers the functions of one topic.
#pragma once

void RegisterMenuFunctions();
void RegisterItemFunctions();
void RegisterAutomationFunctions();
void RegisterUtilityFunctions();
