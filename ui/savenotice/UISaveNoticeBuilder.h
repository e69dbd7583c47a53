#pragma once
class UISaveNotice;

// The save notice on a canvas of its own above everything else (full-screen ads included), kept
// across scene loads. Building it again finds the one that exists.
UISaveNotice* BuildSaveNotice();
