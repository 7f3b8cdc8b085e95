#pragma once

// glibc keeps the pages a program frees for its own later use, so a resident
// program's memory stays at its high-water mark: after the 19,000 rows of a
// worst-case search, or a closed tour or Settings window. Handing them back when
// such a burst is over keeps the idle program small. Does nothing elsewhere.
namespace FreedMemory {

void handBack();

}
