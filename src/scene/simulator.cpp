#include "scene/simulator.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/audio_system.h"
#include "backend/game_backend_core.h"
#include "backend/title_update.h"
#include "board/hint_controller.h"
#include "board/level_controller.h"
#include "board/stage_controller.h"
#include "board/stages_controller.h"
#include "board/tile_component.h"
#include "board/translating_tile_component.h"
#include "data/config.h"
#include "data/data_system.h"
#include "data/enum_names.h"
#include "engine/app/application.h"
#include "engine/app/random.h"
#include "engine/assets/assets.h"
#include "engine/camera/camera.h"
#include "engine/core/data_directory.h"
#include "engine/core/log.h"
#include "engine/core/scope_exit.h"
#include "engine/core/screen.h"
#include "engine/core/shown_text.h"
#include "engine/core/type_name.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "flow/game_states/game_state_names.h"
#include "input/camera_controller.h"
#include "input/swipe_data.h"
#include "input/touch_panel_controller.h"
#include "platform/embedded_game_backend.h"
#include "platform/game_server_connection.h"
#include "platform/game_server_transport.h"
#include "platform/http_game_backend.h"
#include "platform/main_thread_queue.h"
#include "platform/outbox_game_backend.h"
#include "scene/assets_overlay.h"
#include "scene/game_scene.h"
#include "scene/lockstep_game_backend.h"
#include "screens/level_screen_controller.h"
#include "services/player_data_key.h"
#include "services/player_stored_text.h"
#include "services/publisher_data_service.h"
#include "ui/notification_panel_controller.h"
#include "ui/view_controller.h"
#include "zeros/zero_controller.h"
#include "zeros/zero_vfx_controller.h"
#include "zeros/zeros_controller.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Why the run cannot go on; the message says where.
struct RunFailure {
    std::string message;
};

// A fresh data folder for one run, removed after it.
class TemporaryFolder {
public:
    // The process id keeps simulators running side by side apart, and the counter keeps runs
    // within one process apart: process 4321 tries thaw-sim-4321-1, then thaw-sim-4321-2. A name
    // left over from an earlier process with the same id is skipped, so the run starts in an empty
    // folder.
    TemporaryFolder() {
        static int count = 0;
        do {
            path_ = fs::temp_directory_path() /
                    ("thaw-sim-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        } while (fs::exists(path_));
        fs::create_directories(path_);
    }
    // The error_code form of remove_all reports a failure instead of throwing it. An exception
    // leaving this destructor would end the program, most easily while a RunFailure is already
    // unwinding Run.
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, and while the first owner was still using
    // it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Nothing is opened for real during a run: the addresses the game asks for are kept for the report.
class UrlRecorder {
public:
    // Keeps a reference to `urls` inside the installed opener, so the vector has to outlive this
    // object. Run passes a member of Simulation, which outlasts its local recorder. The opener
    // answers true, so the game carries on as if the address had been opened.
    explicit UrlRecorder(std::vector<std::string>& urls) {
        engine::Application::SetUrlOpener([&urls](const std::string& url) {
            urls.push_back(url);
            return true;
        });
    }
    ~UrlRecorder() { engine::Application::SetUrlOpener({}); }
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;
};

// Points the player's data folder elsewhere for the run.
class DataDirectoryOverride {
public:
    explicit DataDirectoryOverride(const fs::path& path) { engine::SetDataDirectoryOverride(path); }
    // Clears the override rather than putting back an earlier one, so overrides do not nest.
    ~DataDirectoryOverride() { engine::SetDataDirectoryOverride({}); }
    DataDirectoryOverride(const DataDirectoryOverride&) = delete;
    DataDirectoryOverride& operator=(const DataDirectoryOverride&) = delete;
};

// `what` is the scenario field being applied and starts both failure messages, so the reader
// learns which field asked for the file as well as which file is at fault.
Json ReadJsonAsset(const fs::path& relativePath, const std::string& what) {
    const std::optional<std::string> text = engine::Assets::ReadText(relativePath);
    if (!text) throw RunFailure{what + ": the game has no " + relativePath.string()};
    std::string error;
    std::optional<Json> json = engine::ParseJson(*text, error);
    if (!json) throw RunFailure{what + ": " + relativePath.string() + " is not valid JSON: " + error};
    return std::move(*json);
}

// Works on the top level only: a nested object is replaced whole, not merged. With a base of
// {"a":1,"b":{"x":1,"y":2}}, the fields {"a":null,"b":{"x":5}} leave {"b":{"x":5}}, and y is gone.
void LayOver(Json& base, const Json& fields) {
    for (const auto& item : fields.items()) {
        // null takes a field away, so a scenario can drop what does not fit its own board.
        if (item.value().is_null())
            base.erase(item.key());
        else
            base[item.key()] = item.value();
    }
}

// The level data file whose levelID, a name or a number, is `level`.
std::optional<fs::path> LevelDataFile(int level) {
    for (const fs::path& file : engine::Assets::ListFolder(Config::levelDataResourcesPath, ".json")) {
        const std::optional<std::string> text = engine::Assets::ReadText(file);
        if (!text) continue;
        // With exceptions switched off, a broken file parses to a discarded value. That is not an
        // object, so the next check passes over it and the search goes on with the other files.
        const Json json = Json::parse(*text, nullptr, false);
        if (!json.is_object() || !json.contains("levelID")) continue;
        const Json& id = json["levelID"];
        // A number is compared as it is, while a name is first turned into a LevelID. The first
        // matching file in the folder's listing wins.
        if ((id.is_number_integer() && id.get<int>() == level) ||
            (id.is_string() && FromString<LevelID>(id.get<std::string>()) == static_cast<LevelID>(level)))
            return file;
    }
    return std::nullopt;
}

// The shipped assets with the scenario's stage, level data and title data put in.
std::unique_ptr<AssetsOverlay> PrepareAssets(const Scenario& scenario) {
    // Without a replacement there is no overlay, and the game reads the shipped assets directly.
    // Otherwise Run holds the result until it ends, since the game and the store seeding both read
    // through it.
    if (!scenario.stage && !scenario.levelData && !scenario.titleData) return nullptr;
    auto overlay = std::make_unique<AssetsOverlay>(engine::Assets::Root());
    const int level = scenario.level.value_or(0);
    if (scenario.stage) {
        const std::vector<fs::path> stages =
            engine::Assets::ListFolder(Config::stagesResourcesPath, ".stage");
        // The level is a position in the folder's listing: with 12 stage files the last one that
        // can be replaced is level 11, and level 12 fails here instead of reading past the end.
        if (level >= static_cast<int>(stages.size()))
            throw RunFailure{"\"stage\": the game has " + std::to_string(stages.size()) +
                             " stage files, none for level " + std::to_string(level)};
        overlay->Replace(stages[static_cast<std::size_t>(level)], *scenario.stage);
    }
    if (scenario.levelData) {
        const std::optional<fs::path> file = LevelDataFile(level);
        if (!file)
            throw RunFailure{"\"levelData\": the game has no level data for level " + std::to_string(level)};
        // The whole file is read, changed and written back, so fields the scenario does not
        // mention keep their shipped values.
        Json data = ReadJsonAsset(*file, "\"levelData\"");
        LayOver(data, *scenario.levelData);
        overlay->Replace(*file, data.dump(2));
    }
    if (scenario.titleData) {
        const fs::path file =
            fs::path("Backend") / "TitleData" / ("PublisherData" + Config::publisherDataVersion + ".json");
        Json data = ReadJsonAsset(file, "\"titleData\"");
        LayOver(data, *scenario.titleData);
        overlay->Replace(file, data.dump(2));
    }
    return overlay;
}

// The stored texts the scenario wants in place before the game logs in, with `level` as the current level.
std::vector<std::pair<std::string, std::string>> PlayerTexts(const Scenario& scenario) {
    // Works on a copy, because the scenario is const and its texts must stay as given. For level 4
    // with no ProgressionData among the texts, a new player's progression is appended and its
    // currentLevelID set to 4; when the text is there, that one field is overwritten and the rest
    // kept.
    std::vector<std::pair<std::string, std::string>> texts = scenario.playerData;
    if (!scenario.level) return texts;
    const std::string progressionKey = PlayerDataKeyName(PlayerDataKey::ProgressionData);
    auto progression = std::find_if(texts.begin(), texts.end(),
                                    [&](const auto& entry) { return entry.first == progressionKey; });
    // The iterator has to be taken from insert's result, since growing the vector can invalidate
    // the one found before.
    if (progression == texts.end())
        progression = texts.insert(
            texts.end(), {progressionKey, ToStoredText(PlayerData{}, PlayerDataKey::ProgressionData)});
    Json json = Json::parse(progression->second, nullptr, false);
    if (!json.is_object())
        throw RunFailure{
            "\"playerData\": ProgressionData is not a JSON object, so \"level\" cannot be set in it"};
    json["currentLevelID"] = *scenario.level;
    progression->second = json.dump();
    return texts;
}

// Reads the backend's store on a connection of its own, as the backend holds it at this moment.
// The backend's store as the simulator sees it from outside the game: to prepare the player's records
// before the game starts, and to report after every step what the store holds.
class StoreReader {
public:
    virtual ~StoreReader() = default;
    // Makes this device's account, as a first login does, and writes the texts into it; the player id.
    virtual std::string Prepare(const std::vector<std::pair<std::string, std::string>>& texts) = 0;
    // The player's data (every key) and balances in the store; nothing when it cannot be read.
    virtual std::optional<std::pair<backend::PlayerDataMap, std::map<std::string, std::int64_t>>> Read(
        const std::string& playerId) = 0;

    // UserData, ProgressionData and SettingsData: the stored text, or null for a key never written; and the
    // balances by currency code.
    std::pair<Json, Json> Stored(const std::string& playerId) {
        // Without a player id, or when Read gives nothing, the three keys are still present but
        // null and the balances are an empty object. The report line thus keeps its shape before
        // the first login.
        Json stored = Json::object();
        Json balances = Json::object();
        const auto read = playerId.empty() ? std::nullopt : Read(playerId);
        for (PlayerDataKey key :
             {PlayerDataKey::UserData, PlayerDataKey::ProgressionData, PlayerDataKey::SettingsData}) {
            const std::string name = PlayerDataKeyName(key);
            // The two branches need one type, hence the default-made iterator when nothing was
            // read. It is never compared, because the next line tests `read` first.
            const auto entry = read ? read->first.find(name) : decltype(read->first.find(name)){};
            stored[name] = read && entry != read->first.end() ? Json(entry->second.value) : Json(nullptr);
        }
        if (read)
            for (const auto& [code, balance] : read->second) balances[code] = balance;
        return {stored, balances};
    }
};

// The embedded backend's SQLite file, opened beside the game's own connection.
class FileStoreReader final : public StoreReader {
public:
    // Opens nothing yet: the database is opened by the first call that needs it, through Core.
    explicit FileStoreReader(const fs::path& databaseFile) : databaseFile_(databaseFile) {}

    std::string Prepare(const std::vector<std::pair<std::string, std::string>>& texts) override {
        // Logs in under this device's identifier with account creation on, so the texts land in
        // the account the game finds when it logs in from the same device. A failure of either
        // call ends the run, because the steps would otherwise play with the wrong player.
        backend::GameBackendCore& store = Core();
        backend::Result<backend::LoginReply> login =
            store.LoginWithCustomId(engine::Application::DeviceUniqueIdentifier(), true);
        if (!login) throw RunFailure{"the player's data cannot be stored: " + login.GetError().message};
        std::map<std::string, std::string> entries(texts.begin(), texts.end());
        const auto written = store.UpdatePlayerData(login.Value().playerId, entries);
        if (!written) throw RunFailure{"the player's data cannot be stored: " + written.GetError().message};
        return login.Value().playerId;
    }

    std::optional<std::pair<backend::PlayerDataMap, std::map<std::string, std::int64_t>>> Read(
        const std::string& playerId) override {
        // Data and balances are taken together: if one of the two calls fails, neither is
        // returned, so a report never mixes a read half with a missing one.
        backend::Result<backend::PlayerDataMap> data = Core().GetPlayerData(playerId, {});
        backend::Result<backend::Inventory> inventory = Core().GetInventory(playerId);
        if (!data || !inventory) return std::nullopt;
        std::map<std::string, std::int64_t> balances(inventory.Value().balances.begin(),
                                                     inventory.Value().balances.end());
        return std::pair{data.Value(), balances};
    }

private:
    // Opens and seeds the store on first use and hands out the same connection afterwards. The
    // asset overlay must already be in place by then, because seeding reads the title from the
    // current asset root. When the scenario has no texts to prepare, that first use comes with a
    // report.
    backend::GameBackendCore& Core() {
        if (!core_) {
            backend::GameBackendOptions options;
            options.databaseFile = databaseFile_;
            backend::Result<std::unique_ptr<backend::GameBackendCore>> opened =
                backend::GameBackendCore::Open(std::move(options));
            if (!opened)
                throw RunFailure{"the backend's store cannot be opened: " + opened.GetError().message};
            core_ = std::move(opened).Value();
            // Three ways, so a scenario's title data takes the place of what an earlier run stored.
            backend::Result<backend::TitleUpdateReport> seeded =
                backend::UpdateTitleFromFolder(*core_, engine::Assets::Root() / "Backend");
            if (!seeded) throw RunFailure{"the title cannot be seeded: " + seeded.GetError().message};
        }
        return *core_;
    }

    fs::path databaseFile_;
    std::unique_ptr<backend::GameBackendCore> core_;
};

// A game server's store, read through its API on a connection of the simulator's own, logged in as this
// device: the same player as the game, and untouched by the game's network going down.
class ServerStoreReader final : public StoreReader {
public:
    // Has a connection separate from the game's backend, so a "backend" step that cuts the game
    // off leaves the reports able to read the server.
    explicit ServerStoreReader(const ServerUrl& url) : connection_(GameServerSettings{.url = url}) {}

    // The texts are copied into the map type the connection takes, keeping the order the scenario
    // gave. The call answers with a variant, so failure is recognised by a PromiseError inside it,
    // not by an exception.
    std::string Prepare(const std::vector<std::pair<std::string, std::string>>& texts) override {
        std::string playerId = LogIn(true);
        if (playerId.empty()) throw RunFailure{"the player's data cannot be stored: " + problem_};
        engine::OrderedMap<std::string> data;
        for (const auto& [key, text] : texts) data.Set(key, text);
        const auto written = connection_.UpdatePlayerData(data);
        if (const auto* error = std::get_if<PromiseError>(&written))
            throw RunFailure{"the player's data cannot be stored: " + error->message};
        return playerId;
    }

    std::optional<std::pair<backend::PlayerDataMap, std::map<std::string, std::int64_t>>> Read(
        const std::string&) override {
        // The argument is ignored because the connection already stands for one player, the
        // account of this device. If Prepare did not log in, this does, without creating an
        // account: a report must observe the store, not add a player to it. A failed login is
        // tried again at the next report.
        if (playerId_.empty() && LogIn(false).empty()) return std::nullopt;
        const auto data = connection_.GetPlayerData({});
        const auto inventory = connection_.GetInventory();
        // The first alternative of each variant is the successful reply; a null pointer therefore
        // means the call failed.
        const auto* records = std::get_if<0>(&data);
        const auto* balances = std::get_if<0>(&inventory);
        if (records == nullptr || balances == nullptr) return std::nullopt;
        std::pair<backend::PlayerDataMap, std::map<std::string, std::int64_t>> read;
        // Just the text is copied, which is the part of a record that Stored reports.
        for (const auto& [key, record] : *records) read.first[key].value = record.value;
        for (const auto& [code, balance] : balances->balances) read.second[code] = balance;
        return read;
    }

private:
    // An empty result means failure, with the reason left in problem_ for the caller's message.
    // playerId_ is set on success alone, so a non-empty value also tells Read that it can skip the
    // login.
    std::string LogIn(bool createAccount) {
        const auto login = connection_.Login(
            {.customId = engine::Application::DeviceUniqueIdentifier(), .createAccount = createAccount});
        if (const auto* error = std::get_if<PromiseError>(&login)) {
            problem_ = error->message;
            return {};
        }
        playerId_ = std::get<0>(login).playerId;
        return playerId_;
    }

    GameServerConnection connection_;
    std::string playerId_;
    std::string problem_;
};

// To `digits` decimals, as the shortest number that reads back the same: 1.0167, not 1.0167000000000002.
double Rounded(double value, int digits) {
    // For 1.016666 and 4 digits the scale is 10000: 10166.66 rounds to 10167, and dividing gives
    // 1.0167.
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

Json Vector(const glm::vec3& v) { return Json::array({Rounded(v.x, 3), Rounded(v.y, 3), Rounded(v.z, 3)}); }

std::string StateName(const BaseBehaviourStateController* state) {
    // typeid of the dereferenced pointer gives the class of the actual state object, not
    // BaseBehaviourStateController.
    return state == nullptr ? "None" : engine::TypeName(typeid(*state));
}

// Searches depth first, a parent before its children, and leaves out a hidden object together with
// everything below it. When several shown objects share a name, the first in this order is
// returned.
engine::GameObject* FindShownObject(const engine::GameObject& object, std::string_view name) {
    if (!object.ActiveInHierarchy()) return nullptr;
    if (object.Name() == name) return const_cast<engine::GameObject*>(&object);
    for (const auto& child : object.Children())
        if (engine::GameObject* found = FindShownObject(*child, name)) return found;
    return nullptr;
}

// The object counts as being within itself. Null, which is what a raycast that hits nothing passes
// in, gives false.
bool IsWithin(const engine::GameObject* object, const engine::GameObject& ancestor) {
    for (; object != nullptr; object = object->Parent())
        if (object == &ancestor) return true;
    return false;
}

// The hit collider may sit on a child, so the search climbs from the object itself and returns the
// nearest panel on the way to the root.
const TouchPanelController* PanelOf(const engine::GameObject* object) {
    for (; object != nullptr; object = object->Parent())
        if (const auto* panel = object->GetComponent<TouchPanelController>()) return panel;
    return nullptr;
}

class Simulation {
public:
    // Keeps references to all three arguments, so they have to outlive the simulation. Log capture
    // starts here too, as log_ is a member, and the first report therefore also covers messages
    // from setup and boot.
    Simulation(const Scenario& scenario, const SimulatorOptions& options, std::ostream& lines)
        : scenario_(scenario), options_(options), lines_(lines) {}

    void Run() {
        engine::Log::SetConsoleEnabled(false);
        std::unique_ptr<TemporaryFolder> temporary;
        fs::path dataDirectory = options_.dataDirectory;
        if (dataDirectory.empty()) {
            temporary = std::make_unique<TemporaryFolder>();
            dataDirectory = temporary->Path();
        }
        fs::create_directories(dataDirectory);
        DataDirectoryOverride dataOverride(dataDirectory);
        const std::unique_ptr<AssetsOverlay> assets = PrepareAssets(scenario_);
        DataSystem::Delete();
        engine::Random::InitState(20261222);
        const UrlRecorder urls(openedUrls_);

        std::shared_ptr<GameBackend> backend;
        if (options_.server && scenario_.titleData)
            throw RunFailure{
                "\"titleData\" cannot be laid over a game server's title: the server seeds it from "
                "its own assets (thaw-backend --assets), and title-data set changes it"};
        if (options_.server) {
            // A page cannot wait for a reply; the simulator runs only where it can (natively, under node).
            if (!GameServerTransport::CanWait())
                throw RunFailure{
                    "this build cannot wait for a game server's replies; it plays on its "
                    "embedded backend only"};
            store_ = std::make_unique<ServerStoreReader>(*options_.server);
            auto server = std::make_shared<HttpGameBackend>(GameServerSettings{.url = *options_.server});
            setReachable_ = [server](bool reachable) { server->SetReachable(reachable); };
            backend = server;
        } else {
            const fs::path databaseFile = dataDirectory / "backend.sqlite3";
            // Made before the store is prepared: it is where a lost device identifier is recovered from.
            EmbeddedGameBackendSettings settings;
            settings.databaseFile = databaseFile;
            settings.titleDataFault = PublisherDataService::TitleDataFault;
            auto embedded = std::make_shared<EmbeddedGameBackend>(std::move(settings));
            store_ = std::make_unique<FileStoreReader>(databaseFile);
            setReachable_ = [embedded](bool reachable) { embedded->SetReachable(reachable); };
            backend = embedded;
        }
        const auto texts = PlayerTexts(scenario_);
        if (!texts.empty()) preparedPlayerId_ = store_->Prepare(texts);
        setReachable_(!scenario_.backendDown);
        // In lockstep, the outbox's file too, so that every run of a scenario sends in the same frames.
        GameBackend::SetInstance(std::make_shared<OutboxGameBackend>(
            std::make_shared<LockstepGameBackend>(
                backend, LockstepGameBackend::PatienceFor(options_.server.has_value())),
            OutboxSettings{.file = {}, .writeOnTheMainThread = true}));

        {
            engine::Scene scene;
            scene.MakeCurrent();
            scene_ = &scene;
            // However the run ends, the replies still queued reach this scene before it goes.
            const engine::ScopeExit settle([this] {
                Settle();
                scene_ = nullptr;
            });
            std::vector<std::string> startErrors;
            {
                const engine::LogCapture startLog;
                game_ = BuildGameScene(scene);
                // A hint found sooner or later on a busier machine would shift every frame after it.
                game_.levelController->hintController->searchInLockstep = true;
                startErrors = startLog.Messages(engine::LogLevel::Error);
            }
            // A game that refused to start says why in its log; without this a scenario would only
            // time out in no state at all.
            if (game_.gameController->CurrentState() == nullptr) {
                std::string why = "the game did not start:";
                for (const std::string& error : startErrors) why += "\n  " + engine::ShownText(error);
                throw RunFailure{why};
            }
            for (std::size_t index = 0; index < scenario_.steps.size(); ++index) {
                // A step that fails still prints its line: where the game stood when it timed out is
                // what the reader of a failed run needs first.
                try {
                    RunStep(index, scenario_.steps[index]);
                } catch (const RunFailure&) {
                    Report(index);
                    if (options_.afterStep) options_.afterStep(scene, index);
                    throw;
                }
                Report(index);
                if (options_.afterStep) options_.afterStep(scene, index);
                if (engine::Application::IsQuitRequested()) {
                    if (index + 1 < scenario_.steps.size())
                        throw RunFailure{"step " + std::to_string(index + 1) +
                                         " was not run: the game quit during step " + std::to_string(index)};
                    break;
                }
            }
        }
        GameBackend::SetInstance(nullptr);
        setReachable_ = nullptr;
    }

private:
    // Usable only while Run has scene_ set, that is, during the steps.
    engine::InputSystem& Input() { return scene_->Service<engine::InputSystem>(); }

    // Does nothing once the game has asked to quit, so the clock stands still and a remaining wait
    // runs out without advancing the scene.
    void Frame() {
        if (engine::Application::IsQuitRequested()) return;
        scene_->AdvanceFrame(options_.deltaTime);
    }

    // Rounds up so that at least the asked time passes. The small subtraction absorbs float error:
    // at 1/60 s per frame, 0.5 s may come out as 30.000002 frames, which would round up to 31, but
    // less 0.0001 it gives 30. A real fraction still counts, so 0.51 s is 30.6 frames and gives
    // 31; zero seconds gives 0.
    int FramesFor(float seconds) const {
        return static_cast<int>(std::ceil(seconds / options_.deltaTime - 1e-4f));
    }

    // The id doubles as the index into the controllers. The cast gives null for an empty place or
    // another controller class, and callers check for that.
    const ZeroController* ZeroControllerOf(ZeroID zeroID) const {
        return dynamic_cast<const ZeroController*>(
            game_.levelController->zerosController->ZeroControllerAt(static_cast<std::size_t>(zeroID)));
    }

    // What the game is in now, by the name the scenarios use.
    std::string GameStateName() const {
        return GameStates::DisplayName(game_.gameController->CurrentState());
    }

    void RunStep(std::size_t index, const ScenarioStep& step) {
        const std::string where = "step " + std::to_string(index) + " " + Describe(step);
        switch (step.kind) {
            case ScenarioStep::Kind::Wait:
                for (int frame = FramesFor(step.seconds); frame > 0; --frame) Frame();
                break;
            case ScenarioStep::Kind::Until: {
                const int limit = FramesFor(step.seconds);
                for (int frame = 0; GameStateName() != step.name; ++frame) {
                    if (frame >= limit || engine::Application::IsQuitRequested())
                        throw RunFailure{where + ": timed out in " + GameStateName() +
                                         " at t = " + Json(Rounded(scene_->Clock().time, 4)).dump()};
                    Frame();
                }
                break;
            }
            case ScenarioStep::Kind::UntilArrow:
                UntilArrow(where, step);
                break;
            case ScenarioStep::Kind::UntilTile:
                UntilTile(where, step);
                break;
            case ScenarioStep::Kind::UntilShuttle:
                UntilShuttle(where, step);
                break;
            case ScenarioStep::Kind::Tap:
                Tap(where, *FromString<ZeroID>(step.name));
                break;
            case ScenarioStep::Kind::Swipe:
                Swipe(where, step);
                break;
            case ScenarioStep::Kind::Press:
                Press(where, step.name);
                break;
            case ScenarioStep::Kind::Key:
                Input().PressKey(*ScenarioKey(step.name));
                Frame();
                Input().ReleaseKey(*ScenarioKey(step.name));
                Frame();
                break;
            case ScenarioStep::Kind::Pause:
                scene_->SetApplicationPaused(step.flag);
                break;
            case ScenarioStep::Kind::Backend:
                setReachable_(step.flag);
                break;
            case ScenarioStep::Kind::Hint:
                PressHint(where, step);
                break;
        }
    }

    // Presses the hint button, then runs the game until the search has answered and the hint is paid for
    // (or refused): the step's line shows the hint as the player sees it.
    void PressHint(const std::string& where, const ScenarioStep& step) {
        bool pressed = false;
        const engine::ScopedConnection heard =
            game_.viewController->levelScreenController->HintClicked().Connect(
                [&pressed] { pressed = true; });
        Press(where, "Level.Hint");
        const HintController& hints = *game_.levelController->hintController;
        const int limit = FramesFor(step.seconds);
        for (int frame = 0; !pressed || hints.IsSearching() || hints.IsPaying(); ++frame) {
            if (frame >= limit || engine::Application::IsQuitRequested())
                throw RunFailure{where +
                                 (pressed ? ": the hint was still being " +
                                                std::string(hints.IsPaying() ? "paid for" : "searched for")
                                          : ": the hint button never acted") +
                                 " at t = " + Json(Rounded(scene_->Clock().time, 4)).dump()};
            Frame();
        }
    }

    // Runs the game until the arrow at the step's cell turns to the step's direction. An arrow that
    // already points that way is waited for through its next turn to it, so a stroke that follows has
    // the arrow's whole interval to reach it.
    void UntilArrow(const std::string& where, const ScenarioStep& step) {
        const TileComponent* tile = TileAt(step);
        if (tile == nullptr || tile->type != TileType::Auto)
            throw RunFailure{where + ": the board shown has no arrow at " + CellOf(step)};
        UntilItTurns(
            where, step, [&] { return tile->Direction() == step.direction; },
            [&] { return "with the arrow at " + CellOf(step) + " pointing " + ToString(tile->Direction()); });
    }

    // Runs the game until the tile at the step's cell turns into the step's kind: a blinking tile that
    // already shows it is waited for through its next turn to it, as with an arrow.
    void UntilTile(const std::string& where, const ScenarioStep& step) {
        const TileComponent* tile = TileAt(step);
        if (tile == nullptr) throw RunFailure{where + ": the board shown has no tile at " + CellOf(step)};
        UntilItTurns(
            where, step, [&] { return tile->type == step.tileType; },
            [&] { return "with the tile at " + CellOf(step) + " a " + ToString(tile->type); });
    }

    // Runs the game until the shuttle laid out at the step's cell stops at the step's `at` cell, at the end
    // of a leg: a Constant shuttle stands there only for that frame. One standing there already is waited
    // for through its next stop there.
    void UntilShuttle(const std::string& where, const ScenarioStep& step) {
        const glm::vec3 laidOut{static_cast<float>(step.row), 0.0f, static_cast<float>(step.column)};
        const glm::vec3 at{static_cast<float>(step.atRow), 0.0f, static_cast<float>(step.atColumn)};
        const StageController* stage = game_.levelController->stagesController->CurrentStageController();
        const TranslatingTileComponent* shuttle = nullptr;
        for (const TileComponent* tile : stage == nullptr ? std::vector<TileComponent*>{} : stage->tiles)
            if (const auto* translating = dynamic_cast<const TranslatingTileComponent*>(tile);
                translating != nullptr && translating->initialPosition == laidOut)
                shuttle = translating;
        if (shuttle == nullptr)
            throw RunFailure{where + ": the board shown has no shuttle laid out at " + CellOf(step)};
        UntilItTurns(
            where, step, [&] { return shuttle->Position() == at; },
            [&] {
                return "before the shuttle laid out at " + CellOf(step) + " stopped at row " +
                       std::to_string(step.atRow) + ", column " + std::to_string(step.atColumn);
            });
    }

    // Runs the game until `holds` turns true: true after a frame in which it was false, so a state that
    // holds already is waited for through its next turn to it. Past the step's time, the failure says
    // what was seen (`seen`) and when.
    void UntilItTurns(const std::string& where, const ScenarioStep& step, const std::function<bool()>& holds,
                      const std::function<std::string()>& seen) {
        const int limit = FramesFor(step.seconds);
        bool before = holds();
        for (int frame = 0;; ++frame) {
            if (frame >= limit || engine::Application::IsQuitRequested())
                throw RunFailure{where + ": timed out " + seen() +
                                 " at t = " + Json(Rounded(scene_->Clock().time, 4)).dump()};
            Frame();
            const bool now = holds();
            if (now && !before) break;
            before = now;
        }
    }

    // The tile of the shown board at the step's cell; none without a board or a tile there.
    const TileComponent* TileAt(const ScenarioStep& step) const {
        const StageController* stage = game_.levelController->stagesController->CurrentStageController();
        return stage == nullptr ? nullptr
                                : stage->GetTileByPosition(glm::vec3(static_cast<float>(step.row), 0.0f,
                                                                     static_cast<float>(step.column)));
    }

    static std::string CellOf(const ScenarioStep& step) {
        return "row " + std::to_string(step.row) + ", column " + std::to_string(step.column);
    }

    // Press and release fall in separate frames, so the game sees the pointer down for one frame
    // and has the frame after the release to answer it.
    void Click(const glm::vec2& point) {
        Input().PressPointer(point);
        Frame();
        Input().ReleasePointer(point);
        Frame();
    }

    // Where a finger taps the zero: the middle of the body it sees, where the zero's touch sphere is.
    // Its foot on the board lies behind the body of a zero in the cell in front of it.
    glm::vec2 ZeroPoint(const std::string& where, ZeroID zeroID) {
        const ZeroController* controller = ZeroControllerOf(zeroID);
        if (controller == nullptr || !controller->IsActive())
            throw RunFailure{where + ": " + ToString(zeroID) + " is not on the board"};
        // The controller's position is the fallback for a zero without a touch panel or without a
        // sphere on it.
        glm::vec3 aim = controller->Position();
        if (controller->touchPanelController != nullptr)
            if (const auto* sphere =
                    controller->touchPanelController->GetGameObject().GetComponent<engine::SphereCollider>())
                aim = sphere->WorldShape().center;
        // Projected through the game's own camera at the moment of the call, so the point is good
        // only until the camera or the zero moves.
        const glm::vec3 screen = game_.cameraController->cam->WorldToScreenPoint(aim);
        return {screen.x, screen.y};
    }

    void Tap(const std::string& where, ZeroID zeroID) { Click(ZeroPoint(where, zeroID)); }

    // A point of the screen where a press reaches the background panel or the ground under the board,
    // clear of the zeros and the interface: on a small board framed large the ground fills the view.
    std::optional<glm::vec2> BackgroundPoint() {
        const glm::vec2 size = engine::Screen::Size();
        for (const glm::vec2 fraction :
             {glm::vec2{0.5f, 0.12f}, glm::vec2{0.15f, 0.25f}, glm::vec2{0.85f, 0.25f},
              glm::vec2{0.15f, 0.75f}, glm::vec2{0.85f, 0.75f}, glm::vec2{0.5f, 0.85f},
              glm::vec2{0.5f, 0.5f}}) {
            const glm::vec2 point = fraction * size;
            const TouchPanelController* panel = PanelOf(Input().Raycast(point));
            if (panel != nullptr && (panel == game_.backgroundPanel || panel->id == "Ground")) return point;
        }
        return std::nullopt;
    }

    void Swipe(const std::string& where, const ScenarioStep& step) {
        const std::optional<glm::vec2> start = BackgroundPoint();
        if (!start) throw RunFailure{where + ": no point of the screen reaches the background or the ground"};
        const glm::vec2 way = ScreenDirectionOf(step.direction);
        const int framesPerMove = step.every > 0.0f ? std::max(1, FramesFor(step.every)) : 1;
        Input().PressPointer(*start);
        Frame();
        for (const float pixels : step.moves) {
            Input().MovePointer(*start + way * pixels);
            for (int frame = 0; frame < framesPerMove; ++frame) Frame();
        }
        Input().ReleasePointer(*start + way * step.moves.back());
        if (!step.tapOnRelease.empty()) {
            const glm::vec2 zero = ZeroPoint(where, *FromString<ZeroID>(step.tapOnRelease));
            Input().PressPointer(zero);
            Input().ReleasePointer(zero);
        }
        Frame();
    }

    void Press(const std::string& where, const std::string& name) {
        engine::GameObject* object = nullptr;
        for (const auto& root : scene_->Roots())
            if ((object = FindShownObject(*root, name))) break;
        if (object == nullptr) throw RunFailure{where + ": no shown object is named \"" + name + "\""};
        const auto* rect = object->GetComponent<engine::RectTransform>();
        if (rect == nullptr) throw RunFailure{where + ": \"" + name + "\" is not an interface element"};
        // A finger waits for a button that is still coming in: pressed while it moves, it would be released
        // beside it.
        for (int frame = 0; frame < FramesFor(1.0f); ++frame) {
            // The element counts as still when both corners of its bounds move less than half a
            // pixel in one frame. The wait is limited to one second of frames, 60 at 1/60 s;
            // something that moves for longer is pressed where it then is.
            const engine::Rect before = rect->ScreenBounds();
            Frame();
            const engine::Rect after = rect->ScreenBounds();
            if (glm::distance(before.min, after.min) < 0.5f && glm::distance(before.max, after.max) < 0.5f)
                break;
        }
        // The frames spent waiting can hide the object, and a press at its old place would reach
        // whatever lies there now.
        if (!object->ActiveInHierarchy()) throw RunFailure{where + ": \"" + name + "\" went away"};
        // Its centre, or else the first point of it that nothing else covers (a veil behind a card).
        const engine::Rect bounds = rect->ScreenBounds();
        // Kept beyond the test of the centre, because the failure message names this object as the
        // one in the way. A hit on a child, such as a button's label, counts as the element
        // itself.
        const engine::GameObject* hitAtCentre = Input().Raycast(bounds.Center());
        std::optional<glm::vec2> point;
        if (IsWithin(hitAtCentre, *object)) point = bounds.Center();
        // Tries a grid of 7 by 7 inner points, row by row from the minimum corner and leaving out
        // the edges. For bounds starting at (100, 200) and 80 by 40 in size, the first candidate
        // is (110, 205).
        for (int row = 1; row < 8 && !point; ++row) {
            for (int column = 1; column < 8 && !point; ++column) {
                const glm::vec2 candidate =
                    bounds.min + bounds.Size() * glm::vec2(static_cast<float>(column) / 8.0f,
                                                           static_cast<float>(row) / 8.0f);
                // The bounds are an upright box around the element, so a point in the box still
                // has to lie on the element before the raycast is worth asking.
                if (rect->ContainsScreenPoint(candidate) && IsWithin(Input().Raycast(candidate), *object))
                    point = candidate;
            }
        }
        if (!point)
            throw RunFailure{where + ": \"" + name + "\" is covered by " +
                             (hitAtCentre ? "\"" + hitAtCentre->Name() + "\""
                                          : std::string("nothing that takes presses"))};
        Click(*point);
    }

    // At most one popup is reported, the notification panel ahead of the rate-us panel when both
    // are active, and null when neither is.
    Json Notification() const {
        for (NotificationPanelController* panel : {game_.viewController->notificationPanelController,
                                                   game_.viewController->rateUsPanelController}) {
            if (panel == nullptr || !panel->IsActive()) continue;
            return Json{{"title", panel->title->text}, {"content", panel->content->text}};
        }
        return nullptr;
    }

    // Lists the names of the scene objects, not of the fields, in this fixed order whatever order
    // they were opened in. Missing or inactive ones are left out, so the array can be empty.
    Json Screens() const {
        const ViewController& view = *game_.viewController;
        const BaseBehaviour* shown[] = {view.titleScreenController.Behaviour(),
                                        view.levelScreenController.Behaviour(),
                                        view.mainMenuScreenController.Behaviour(),
                                        view.levelCompleteScreenController.Behaviour(),
                                        view.gameOverScreenController.Behaviour(),
                                        view.settingsPanelController.Behaviour(),
                                        view.notificationPanelController,
                                        view.footerController,
                                        view.loaderController,
                                        view.transitionPanelController,
                                        view.rateUsPanelController};
        Json names = Json::array();
        for (const BaseBehaviour* screen : shown)
            if (screen != nullptr && screen->IsActive()) names.push_back(screen->GetGameObject().Name());
        return names;
    }

    // Position comes from the controller on the board where there is one and falls back to the
    // zero's own record otherwise. A zero without a controller is still listed, with the state
    // "None" and not active.
    Json Zeros(const Play& play) const {
        Json zeros = Json::array();
        for (const Zero* zero : play.zeros) {
            const ZeroController* controller = ZeroControllerOf(zero->id);
            Json entry{{"id", ToString(zero->id)},
                       {"position", Vector(controller ? controller->Position() : zero->position)},
                       {"health", Rounded(zero->health.value, 3)},
                       {"movesCount", zero->movesCount},
                       {"state", StateName(controller ? controller->CurrentState() : nullptr)},
                       {"vfxState", StateName(controller && controller->vfxController
                                                  ? controller->vfxController->CurrentState()
                                                  : nullptr)},
                       {"isInEndPoint", zero->isInEndPoint},
                       {"active", controller != nullptr && controller->IsActive()}};
            zeros.push_back(std::move(entry));
        }
        return zeros;
    }

    static Json CellOf(const Cell& cell) { return Json::array({cell.x, cell.z}); }

    // The hint on the board and what the hint band and button say; the hint is null while none shows.
    Json HintShown() const {
        const HintController* hints = game_.levelController->hintController;
        const LevelScreenController* screen = game_.viewController->levelScreenController.Get();
        Json line;
        line["shown"] = nullptr;
        if (hints != nullptr && hints->Shown()) {
            const Hint& hint = *hints->Shown();
            Json shown;
            switch (hint.kind) {
                case Hint::Kind::Stroke:
                case Hint::Kind::Wait: {
                    shown["kind"] = hint.kind == Hint::Kind::Wait ? "wait" : "stroke";
                    shown["zero"] = ToString(hint.zero);
                    shown["chooseZeroFirst"] = hint.chooseZeroFirst;
                    shown["direction"] = ToString(hint.direction);
                    shown["stop"] = CellOf(hint.stop);
                    Json path = Json::array();
                    for (const Cell& cell : hint.path) path.push_back(CellOf(cell));
                    shown["path"] = std::move(path);
                    shown["waitSeconds"] = Rounded(hint.waitSeconds, 3);
                    break;
                }
                case Hint::Kind::CannotBeWon:
                    shown["kind"] = "cannot be won";
                    break;
                case Hint::Kind::NotFound:
                    shown["kind"] = "not found";
                    break;
            }
            line["shown"] = std::move(shown);
        }
        line["caption"] = screen != nullptr ? screen->HintCaption() : std::string();
        line["button"] = screen != nullptr && screen->hintPriceText != nullptr ? screen->hintPriceText->text
                                                                               : std::string();
        return line;
    }

    void Report(std::size_t index) {
        Json line;
        line["t"] = Rounded(scene_->Clock().time, 4);
        line["step"] = index;
        line["gameState"] = GameStateName();
        const bool hasGame = game_.gameController->HasGame();
        const Game* game = hasGame ? &game_.gameController->GetGame() : nullptr;
        if (game != nullptr) {
            const Play& play = game->level.play;
            line["level"] = static_cast<int>(game->level.id);
            line["currentZero"] = ToString(play.currentZeroID);
            line["zeros"] = Zeros(play);
            Json collected = Json::array();
            for (CollectableID id : play.collectablesIDs) collected.push_back(ToString(id));
            line["collected"] = collected;
            line["dekos"] = play.collectedDekos;
            line["hint"] = HintShown();
        }
        line["notification"] = Notification();
        line["screens"] = Screens();
        Json player;
        player["lives"] = game ? game->player.lives.value : 0;
        player["coins"] = game ? game->player.coins.value : 0;
        const std::string playerId = game && !game->player.id.empty() ? game->player.id : preparedPlayerId_;
        auto [stored, balances] = store_->Stored(playerId);
        player["stored"] = std::move(stored);
        player["storedBalances"] = std::move(balances);
        line["player"] = player;
        Json errors = Json::array();
        const std::vector<engine::LogEntry> entries = log_.Entries();
        for (; reportedLogEntries_ < entries.size(); ++reportedLogEntries_) {
            const engine::LogEntry& entry = entries[reportedLogEntries_];
            if (entry.level != engine::LogLevel::Info) errors.push_back(entry.message);
        }
        line["errors"] = errors;
        line["openedUrls"] = openedUrls_;
        line["quit"] = engine::Application::IsQuitRequested();
        // Stored texts are whatever bytes the store holds: one that is not UTF-8 shows with U+FFFD in its
        // place rather than stopping the run.
        lines_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
    }

    // Lets the replies still on their way reach the game while it stands, so that none is left for a
    // later run.
    void Settle() {
        // Handling one reply may queue another, so the queue is drained repeatedly; the limit of
        // 100 rounds keeps a game that goes on asking from holding up the end of the run.
        for (int drain = 0; drain < 100 && MainThreadQueue::Main().PendingCount() > 0; ++drain)
            MainThreadQueue::Main().Drain();
    }

    const Scenario& scenario_;
    const SimulatorOptions& options_;
    std::ostream& lines_;
    engine::LogCapture log_;
    std::size_t reportedLogEntries_ = 0;
    std::vector<std::string> openedUrls_;
    std::unique_ptr<StoreReader> store_;
    // Empty when the scenario stored no texts; reports then wait for the game's own player id.
    std::string preparedPlayerId_;
    // The network switch of the game's backend (the scenario's "backend" up and down).
    std::function<void(bool)> setReachable_;
    // Points to a local of Run and is set back to null before that scene is destroyed.
    engine::Scene* scene_ = nullptr;
    GameScene game_;
};

}  // namespace

// Returns 0 when the scenario ran to its end and 1 otherwise, with the reason in `messages`, so
// `lines` carries nothing but reports. RunFailure does not derive from std::exception and
// therefore needs its own handler; without it a failed step would escape to the caller.
int RunScenario(const Scenario& scenario, const SimulatorOptions& options, std::ostream& lines,
                std::ostream& messages) {
    try {
        Simulation(scenario, options, lines).Run();
        return 0;
    } catch (const RunFailure& failure) {
        messages << failure.message << '\n';
        return 1;
    } catch (const std::exception& failure) {
        // A folder that cannot be made or a file that cannot be written, for instance.
        messages << "the run cannot go on: " << failure.what() << '\n';
        return 1;
    }
}
