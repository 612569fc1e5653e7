#pragma once
// Registers every screen the main window's buttons open, as far as they are built.
namespace qel::app {

void registerScreens();

}  // namespace qel::app
