import Lampstride

// A word search: "пастир" typed, three results, the cursor moving over them.
DemoView {
    id: view
    kind: TipDemo.Search
    MiniPanel {
        x: 16
        y: 16
        width: parent.width - 32
        query: view.demo.query
        rows: view.demo.rows
        selected: view.demo.selected
        count: view.demo.count
    }
}
