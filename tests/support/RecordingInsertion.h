#pragma once

#include "TextInsertion.h"

#include <QList>

#include <utility>

// An insertion that records what it was given and answers as told.
struct RecordingInsertion : TextInsertion {
    Outcome insert(const QString& text, const std::optional<AppWindow>& target) override
    {
        inserted.append({text, target});
        return outcome;
    }
    bool isUnderway() const override { return underway; }

    QList<std::pair<QString, std::optional<AppWindow>>> inserted;
    Outcome outcome = Outcome::Going;
    bool underway = false;
};
