/*
 * Defines the logging categories that the header only declares, each with the lowest severity it
 * prints while no filter rule says otherwise.
 */
#include "LogCategories.h"

// With QtInfoMsg as the threshold, info lines and above print and debug lines stay silent; at
// QtWarningMsg info lines are silent too, until a rule enables them.
Q_LOGGING_CATEGORY(panelLog, "com.lampstride.Lampstride.panel", QtInfoMsg)
Q_LOGGING_CATEGORY(hotkeyLog, "com.lampstride.Lampstride.hotkey", QtInfoMsg)
Q_LOGGING_CATEGORY(insertionLog, "com.lampstride.Lampstride.insertion", QtInfoMsg)
Q_LOGGING_CATEGORY(translationLog, "com.lampstride.Lampstride.translation", QtInfoMsg)
Q_LOGGING_CATEGORY(otherLog, "com.lampstride.Lampstride", QtInfoMsg)
Q_LOGGING_CATEGORY(keyboardLog, "com.lampstride.Lampstride.keyboard", QtInfoMsg)
Q_LOGGING_CATEGORY(placementLog, "com.lampstride.Lampstride.placement", QtInfoMsg)
Q_LOGGING_CATEGORY(recorderLog, "com.lampstride.Lampstride.recorder", QtWarningMsg)
Q_LOGGING_CATEGORY(onboardingLog, "com.lampstride.Lampstride.onboarding", QtWarningMsg)
Q_LOGGING_CATEGORY(panelFocusLog, "com.lampstride.Lampstride.panel.focus", QtWarningMsg)
Q_LOGGING_CATEGORY(panelRowsLog, "com.lampstride.Lampstride.panel.rows", QtWarningMsg)
