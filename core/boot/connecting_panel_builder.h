#pragma once
// Makes the connecting panel (connectingtext) as a root object of the scene being built:
// its own canvas over the iris, the status text with its show/hide element, the progress bar
// and the two spinner images. Each start-up scene makes one; the copy made by a later scene
// removes itself when it wakes, so the first panel serves the whole run.
class connectingtext;

connectingtext* CreateConnectingPanel();
