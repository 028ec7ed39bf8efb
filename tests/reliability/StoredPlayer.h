#pragma once
// Loads the stored player and social lists into `app` with the game's own start steps (the record
// check included) and the sound switches as the start reads them, from the process's store.
class GameApp;

namespace kelvara::test {
void loadStoredPlayer(GameApp& app);
}
