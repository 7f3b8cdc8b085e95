import Lampstride

// Recent queries under Down on an empty field, then copying with Ctrl+C.
DemoView {
    id: view
    kind: TipDemo.History
    MiniPanel {
        x: 16
        y: 16
        width: parent.width - 32
        query: ""
        rows: view.demo.rows
        selected: view.demo.selected
    }
    DemoKeycap { label: view.demo.badge; pressed: view.demo.pressed }
}
