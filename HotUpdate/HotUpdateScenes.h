#pragma once

// Registers the scene builders of every screen, training and game with the engine's scene registry.
void RegisterHotUpdateScenes();
