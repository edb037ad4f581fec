#pragma once
// The state of an element that opens and closes over time (the iris, the logo circles),
// stored as an integer. Whether Open means "shown" depends on the element: for the logo
// circles Closed is the state in which they are on the screen.
enum class UIEStatus { Open = 0, Closed = 1, Opening = 2, Closing = 3 };
