#pragma once
// Makes the options panel and its list wrapper copyable with engine::ui::Clone, for the
// "Game Options" dialog's copies of its template. Safe to call more than once.
void RegisterOptionsPanelCloners();
