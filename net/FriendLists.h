#pragma once
// The JSON texts the requests carry about the player's friends and results, compact with a final
// line feed, as the signatures take them.
#include <string>

class GameApp;

namespace net {

// The friend list of the score calls: the game friends except the player, the social-network
// friends, then the player's own id.
std::string friendListJson(const GameApp& app);
// users.php "friends": the game friends' ids except the player's own.
std::string gameFriendIdsJson(const GameApp& app);
// users.php "fbfriends": the social-network friends' ids.
std::string socialFriendIdsJson(const GameApp& app);
// users.php "scores": the results to hand to the service, [{"level","scores","stars"}...]. A guest
// sends its unsent levels; a social player at the first social login every level the guest
// scored on (the guest's progress goes to the account); otherwise its own unsent levels.
std::string unsentScoresJson(const GameApp& app);

}  // namespace net
