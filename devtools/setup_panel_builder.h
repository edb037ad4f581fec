#pragma once
// The developer setup panel's canvas "SetupCanvas" (hidden) with its controls, each named as
// the panel's field, and the panel itself; the menu's "SecretSetupButton" opens it.
class SetupPanel;

SetupPanel* BuildSetupPanel();
