#pragma once

// How asset packages are brought up to date. The app runs in HostPlayMode only; the others keep their numbers
// because stored and logged values use them.
enum class UpdateMode { EditorSimulateMode = 0, OfflinePlayMode = 1, HostPlayMode = 2, WebPlayMode = 3 };
