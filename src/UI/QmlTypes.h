#pragma once

// The types the QML module is handed from the floors below it. Those floors know
// nothing of QML, so they are declared to it here; qmllint then checks every use of
// them in the module's files, and the views pass them in as typed properties.

#include "ChapterVersesModel.h"
#include "InsertionPreferences.h"
#include "OnboardingModel.h"
#include "SearchPanelState.h"
#include "SearchResultRowsModel.h"
#include "TipDemo.h"

#include <QtQml/qqml.h>

struct SearchPanelStateForQml {
    Q_GADGET
    QML_FOREIGN(SearchPanelState)
    QML_NAMED_ELEMENT(SearchPanelState)
    QML_UNCREATABLE("made by the panel")
};

struct SearchResultRowsModelForQml {
    Q_GADGET
    QML_FOREIGN(SearchResultRowsModel)
    QML_NAMED_ELEMENT(SearchResultRowsModel)
    QML_UNCREATABLE("made by the panel")
};

struct ChapterVersesModelForQml {
    Q_GADGET
    QML_FOREIGN(ChapterVersesModel)
    QML_NAMED_ELEMENT(ChapterVersesModel)
    QML_UNCREATABLE("made by the panel")
};

struct InsertionPreferencesForQml {
    Q_GADGET
    QML_FOREIGN(InsertionPreferences)
    QML_NAMED_ELEMENT(InsertionPreferences)
    QML_UNCREATABLE("kept by the program")
};

struct OnboardingModelForQml {
    Q_GADGET
    QML_FOREIGN(OnboardingModel)
    QML_NAMED_ELEMENT(OnboardingModel)
    QML_UNCREATABLE("made by the tour")
};

struct TipDemoForQml {
    Q_GADGET
    QML_FOREIGN(TipDemo)
    QML_NAMED_ELEMENT(TipDemo)
    QML_UNCREATABLE("made by OnboardingKit.makeDemo")
};

namespace SearchResultKindsForQml {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(SearchResultKinds)
QML_NAMED_ELEMENT(RowKind)
}  // namespace SearchResultKindsForQml

namespace NumberedStylesForQml {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(NumberedStyles)
QML_NAMED_ELEMENT(NumberedStyles)
}  // namespace NumberedStylesForQml

namespace ReferencePositionsForQml {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(ReferencePositions)
QML_NAMED_ELEMENT(ReferencePositions)
}  // namespace ReferencePositionsForQml

namespace FormatKindsForQml {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(FormatKinds)
QML_NAMED_ELEMENT(FormatKinds)
}  // namespace FormatKindsForQml
