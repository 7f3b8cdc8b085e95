import QtQuick
import Lampstride

// What every demonstration view shares: its script, started when the view appears
// and cancelled (never finishing) when it goes away.
Item {
    id: view
    // One of TipDemo's kinds.
    property int kind: TipDemo.Search
    signal finished()
    readonly property TipDemo demo: OnboardingKit.makeDemo(kind, view)
    Component.onCompleted: {
        demo.finished.connect(view.finished)
        demo.run()
    }
}
