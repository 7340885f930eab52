/*
 * Drives a ConfigLoader from the addresses it builds to the events it sends, against loopback
 * services whose answers are scripted per sheet. Most tests follow one path: script the answers,
 * build a LoaderRig on the service's base address with a number of maps, call a load method, and
 * run frames until an event arrives. They then settle, so that a surplus event or error would
 * show, and compare exact counts. Those counts rest on the loader's budget of five starts per
 * kind. The wiring tests leave the rig out and bind a container by hand, to reach the cases where
 * a collaborator or the address is absent.
 */
#include "config/config_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/container.h"
#include "engine/data/state_dump.h"
#include "loader_rig.h"
#include "support/loopback_http_server.h"

namespace Tavrix::Config {
namespace {

using engine::log::Level;
using loader_test::Csv;
using loader_test::EventLog;
using loader_test::HeldCsv;
using loader_test::Html;
using loader_test::LoaderRig;
using loader_test::SheetService;
using loader_test::Status;

// Errors() counts log lines that contain the text, so the wording matters. Spelled like the two
// below, this would be a prefix of both and count them as well: 5 instead of 3 in the offline
// test.
constexpr const char* MAPS_GIVE_UP = "Cant load online configs, use ofline configs";
constexpr const char* WHEEL_GIVE_UP = "Cant load online configs, use offline configs for WheelFortune";
constexpr const char* SLOT_GIVE_UP = "Cant load online configs, use offline configs for Slot";

// Eight rows with distinct counts, so a row out of place shows; the weight 0.5 in the last one
// checks that fractions survive.
const std::string WHEEL_SHEET =
    "id,Count,Weight\n1,100,10\n2,200,5\n3,300,1\n4,400,1\n5,500,1\n6,600,1\n7,700,1\n8,800,0.5\n";

// Two buildings: a line with an empty id continues the building above it. MapSheet(50, 75)
// therefore reads as {50, 75} for building 0 and {7} for building 1.
std::string MapSheet(int first, int second) {
  return "id,Upgrade_prices\n1," + std::to_string(first) + "\n," + std::to_string(second) + "\n2,7\n";
}

// A building without prices reads as an empty list, while a building that is not there at all
// throws from at() and fails the test.
std::vector<int32_t> PricesOf(const MapConfigData& map, size_t building) {
  return map.UpradesConfigData.at(building).UpgradePrices.value_or(std::vector<int32_t>{});
}

// The document id has to stay one path segment, so its slashes become %2F, and the slash that ends
// the service base must not be doubled.
TEST(ConfigLoaderAddresses, SheetAddressesComeFromTheConfiguredServiceAndDocument) {
  SheetsConfig sheets;
  sheets.ServiceBase = "http://127.0.0.1:8765/";
  sheets.DocumentId = "doc/../id";
  EXPECT_EQ(sheets.SheetUrl("RateUs"),
            "http://127.0.0.1:8765/spreadsheets/d/doc%2F..%2Fid/gviz/tq?usp=sharing&tqx=out:csv&sheet=RateUs");
  // The sheet name is a query value: an unescaped & or = in it would start another parameter
  // instead of naming the sheet.
  EXPECT_EQ(
      sheets.SheetUrl("Ad sheet&x=1"),
      "http://127.0.0.1:8765/spreadsheets/d/doc%2F..%2Fid/gviz/tq?usp=sharing&tqx=out:csv&sheet=Ad%20sheet%26x%3D1");

  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  EventManager events;
  MapManagerSettings maps;
  ConfigLoader loader;
  EXPECT_FALSE(SheetsConfig{}.IsSet());
  // Injecting is enough to build the addresses. No load method is called here, so nothing is
  // requested.
  loader.Inject(events, maps, scheduler, nullptr, sheets);
  const std::string base = "http://127.0.0.1:8765/spreadsheets/d/doc%2F..%2Fid/gviz/tq?usp=sharing&tqx=out:csv&sheet=";
  // The {0} stays unescaped in the stored address as the place where MapUrl puts the map's number,
  // counted from 1.
  EXPECT_EQ(loader.MapsUrl, base + "Map_{0}");
  EXPECT_EQ(loader.MapUrl(1), base + "Map_1");
  EXPECT_EQ(loader.MapUrl(12), base + "Map_12");
  EXPECT_EQ(loader.WheelFortuneUrl, base + "WheelFortune");
  EXPECT_EQ(loader.SlotUrl, base + "Slots");
  EXPECT_EQ(loader.RateUsUrl, base + "RateUs");
  EXPECT_EQ(loader.AdUrl, base + "Ad");
}

// Both members are needed for IsSet(). A member of the wrong type keeps its built-in value, while
// a good one beside it is still taken.
TEST(ConfigLoaderAddresses, AppConfigMembersOverrideTheBuiltInValues) {
  struct Case {
    const char* json;
    std::string base;
    std::string id;
    // Error lines that reading this JSON must log. Leaving out both members, or giving both as
    // empty texts, is a valid way to have no service and logs none.
    size_t errors;
    bool set;
  };
  // A base without an id is half a configuration: it is kept as read, logs one error and is not
  // set. The number 42 as base also logs just one error, though it leaves the base empty beside a
  // good id.
  const std::vector<Case> cases = {
      {R"({})", "", "", 0, false},
      {R"({"SheetsServiceBase": "", "SheetsDocumentId": ""})", "", "", 0, false},
      {R"({"SheetsServiceBase": "http://127.0.0.1:9000", "SheetsDocumentId": "local"})", "http://127.0.0.1:9000",
       "local", 0, true},
      {R"({"SheetsServiceBase": "http://127.0.0.1:9000"})", "http://127.0.0.1:9000", "", 1, false},
      {R"({"SheetsServiceBase": 42, "SheetsDocumentId": "local"})", "", "local", 1, false},
      {R"([1, 2])", "", "", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A capture per case starts the error count at zero, so one case's errors cannot be counted
    // for the next.
    engine::log::Capture capture;
    const SheetsConfig sheets = SheetsConfig::FromAppConfig(nlohmann::ordered_json::parse(c.json));
    EXPECT_EQ(sheets.ServiceBase, c.base);
    EXPECT_EQ(sheets.DocumentId, c.id);
    EXPECT_EQ(sheets.IsSet(), c.set);
    EXPECT_EQ(capture.Count(Level::Error), c.errors);
  }
}

// Nothing answers: every request is refused.
TEST(ConfigLoaderOffline, EveryKindUsesItsFiveStartsThenReportsFailure) {
  test_support::RefusingPort offline;
  LoaderRig rig(offline.Url(""), 3);
  rig.loader.Initialize();
  // Waits for the eleventh map event, not the first, because the maps kind sends one for each
  // failure that no longer makes a new start. Settling afterwards would reveal a twelfth.
  ASSERT_TRUE(rig.RunUntil([&] {
    return rig.sent.Maps.size() == 11 && rig.sent.Wheel.size() == 1 && rig.sent.Slot.size() == 1 &&
           rig.sent.RateUs.size() == 1 && rig.sent.Ad.size() == 1;
  }));
  rig.Settle();

  // Maps: the three failures of start 1 make starts 2, 3 and 4; the first
  // failure after those makes start 5; the other eleven of the fifteen
  // requests each send a failure event.
  EXPECT_EQ(EventLog::Count(rig.sent.Maps, false), 11);
  EXPECT_EQ(EventLog::Count(rig.sent.Maps, true), 0);
  for (int map = 1; map <= 3; ++map) EXPECT_EQ(rig.RequestErrors(rig.loader.MapUrl(map)), 5u);
  // One-sheet kinds: five requests, the fifth failure sends the event.
  for (const auto& url : {rig.loader.WheelFortuneUrl, rig.loader.SlotUrl, rig.loader.RateUsUrl, rig.loader.AdUrl}) {
    EXPECT_EQ(rig.RequestErrors(url), 5u) << url;
  }
  EXPECT_EQ(EventLog::Count(rig.sent.Wheel, false), 1);
  EXPECT_EQ(EventLog::Count(rig.sent.Slot, false), 1);
  EXPECT_EQ(EventLog::Count(rig.sent.RateUs, false), 1);
  EXPECT_EQ(EventLog::Count(rig.sent.Ad, false), 1);
  // 3 maps x 5 starts = 15 failed map requests, and 4 one-sheet kinds x 5 = 20 more.
  EXPECT_EQ(rig.Errors("error request ["), 35u);
  // Each kind reports its give-up once, however many failure events it
  // sends; maps, rate-us and ad share the text.
  EXPECT_EQ(rig.Errors(MAPS_GIVE_UP), 3u);
  EXPECT_EQ(rig.Errors(WHEEL_GIVE_UP), 1u);
  EXPECT_EQ(rig.Errors(SLOT_GIVE_UP), 1u);
  EXPECT_EQ(rig.capture.Count(Level::Error), 35u + 5u);

  EXPECT_EQ(rig.loader.MapsStarts(), 5);
  EXPECT_EQ(rig.loader.WheelFortuneStarts(), 5);
  EXPECT_EQ(rig.loader.SlotStarts(), 5);
  EXPECT_EQ(rig.loader.RateUsStarts(), 5);
  EXPECT_EQ(rig.loader.AdStarts(), 5);
  // The list gets its entries with the first answer, so a loader that was never answered has none,
  // not three empty ones.
  EXPECT_TRUE(rig.loader.MapsConfigs().empty());

  const auto state = rig.loader.DumpState();
  EXPECT_EQ(state["Maps"]["Attempts"], 5);
  EXPECT_EQ(state["Maps"]["Requests"], 15);
  EXPECT_EQ(state["Maps"]["Errors"], 15);
  // 15 failures less the 4 that were spent on making starts 2 to 5.
  EXPECT_EQ(state["Maps"]["FailureEvents"], 11);
  EXPECT_EQ(state["Maps"]["Failed"], true);
  EXPECT_EQ(state["Maps"]["Loaded"], false);
  EXPECT_EQ(state["Slots"]["Requests"], 5);
  EXPECT_EQ(state["Slots"]["Failed"], true);

  // A later call of an exhausted kind sends one more failure event, and
  // reports nothing new.
  rig.loader.LoadSlotConfigs();
  EXPECT_EQ(EventLog::Count(rig.sent.Slot, false), 2);
  EXPECT_EQ(rig.Errors(SLOT_GIVE_UP), 1u);
}

TEST(ConfigLoaderOnline, WheelSheetThatFailsTwiceThenAnswersIsLoadedOnce) {
  SheetService service;
  // Two failures use up two of the five starts, and the third brings the sheet. The give-up text
  // must therefore stay out of the log, although two request errors are in it.
  service.Script("WheelFortune", {Status(503), Status(500), Csv(WHEEL_SHEET)});
  LoaderRig rig(service.Base(), 0);
  rig.loader.LoadWheelFortuneConfigs();
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.sent.Wheel.empty(); }));
  rig.Settle();

  EXPECT_EQ(rig.RequestErrors(rig.loader.WheelFortuneUrl), 2u);
  EXPECT_EQ(rig.Errors(rig.loader.WheelFortuneUrl + ", HTTP 503]"), 1u);
  EXPECT_EQ(rig.Errors(rig.loader.WheelFortuneUrl + ", HTTP 500]"), 1u);
  EXPECT_EQ(rig.Errors(WHEEL_GIVE_UP), 0u);
  ASSERT_EQ(rig.sent.Wheel.size(), 1u);
  const auto& event = rig.sent.Wheel.front();
  EXPECT_TRUE(event.Success);
  const auto& rows = event.WheelFortuneOnlineConfig.wheelFortuneOnlineDatas;
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0].Count, 100);
  EXPECT_EQ(rows[1].Weight, 5.0f);
  EXPECT_EQ(rows[7].Id, 8);
  EXPECT_EQ(rows[7].Weight, 0.5f);
  EXPECT_EQ(rig.loader.WheelFortuneStarts(), 3);
  EXPECT_EQ(service.Requests("WheelFortune"), 3);
  EXPECT_EQ(rig.loader.DumpState()["WheelFortune"]["Loaded"], true);
}

// Answers are stored by map number, not by order of arrival, and the event waits for the slowest
// sheet. Map_1 is held back here so that Map_2 certainly comes first.
TEST(ConfigLoaderOnline, MapSheetsAnsweringOutOfOrderAreSentOnceAllHaveAnswered) {
  SheetService service;
  service.Script("Map_1", {HeldCsv(MapSheet(50, 75))});
  service.Script("Map_2", {Csv(MapSheet(900, 950))});
  LoaderRig rig(service.Base(), 2);
  rig.loader.loadConfigs();

  // The list takes its full size when Map_2 answers, which leaves an empty entry for Map_1. Its
  // size alone thus does not say that the maps are loaded.
  ASSERT_TRUE(rig.RunUntil([&] { return rig.loader.MapsConfigs().size() == 2; }));
  EXPECT_TRUE(rig.loader.MapsConfigs()[0].UpradesConfigData.empty());
  EXPECT_EQ(PricesOf(rig.loader.MapsConfigs()[1], 0), (std::vector<int32_t>{900, 950}));
  // Ten more frames give a premature event time to appear; checking at once would miss one sent a
  // frame later.
  rig.driver.RunFrames(10);
  EXPECT_TRUE(rig.sent.Maps.empty());
  EXPECT_EQ(rig.loader.DumpState()["Maps"]["MapsConfigs"][0]["Answered"], false);

  service.Release();
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.sent.Maps.empty(); }));
  rig.Settle();
  ASSERT_EQ(rig.sent.Maps.size(), 1u);
  const auto& event = rig.sent.Maps.front();
  EXPECT_TRUE(event.Success);
  ASSERT_EQ(event.MapsConfigs.size(), 2u);
  EXPECT_EQ(PricesOf(event.MapsConfigs[0], 0), (std::vector<int32_t>{50, 75}));
  EXPECT_EQ(PricesOf(event.MapsConfigs[0], 1), (std::vector<int32_t>{7}));
  EXPECT_EQ(PricesOf(event.MapsConfigs[1], 0), (std::vector<int32_t>{900, 950}));
  EXPECT_EQ(rig.loader.MapsStarts(), 1);
  EXPECT_EQ(rig.capture.Count(Level::Error), 0u);
}

// With no sheet to wait for, the success event is sent inside loadConfigs() itself. No frame runs
// before the check, and the address is never asked.
TEST(ConfigLoaderOnline, NoMapsConfiguredSendsTheMapEventAtOnce) {
  LoaderRig rig("http://127.0.0.1:1", 0);
  rig.loader.loadConfigs();
  ASSERT_EQ(rig.sent.Maps.size(), 1u);
  EXPECT_TRUE(rig.sent.Maps.front().Success);
  EXPECT_TRUE(rig.sent.Maps.front().MapsConfigs.empty());
}

// An HTML page (a sign-in or error page served with status 200) is not a
// sheet: it counts as a failed request of that sheet.
TEST(ConfigLoaderOnline, AnswerThatIsNotASheetCountsAsAFailedRequest) {
  // The service repeats its last scripted answer: the one HTML page for RateUs serves all five
  // requests, and Map_1's one sheet serves both starts.
  SheetService service;
  service.Script("RateUs", {Html()});
  service.Script("Ad", {Html(), Csv("id,Cooldown,Reward_Spin_Count,Coin_Spin_Count\n1,30.5,7,2500\n")});
  service.Script("Map_1", {Csv("id,Upgrade_prices\n1,10\n")});
  service.Script("Map_2", {Csv("name,value\nx,1\n"), Csv(MapSheet(20, 30))});
  LoaderRig rig(service.Base(), 2);
  rig.loader.loadConfigs();
  rig.loader.LoadRateUsConfigs();
  rig.loader.LoadAdConfigs();
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.sent.RateUs.empty() && !rig.sent.Ad.empty() && !rig.sent.Maps.empty(); }));
  rig.Settle();

  // Rate-us never gets a sheet: five requests, then the failure event.
  const std::string unreadable = ", Answer is not a readable sheet]";
  EXPECT_EQ(service.Requests("RateUs"), 5);
  EXPECT_EQ(rig.Errors(rig.loader.RateUsUrl + unreadable), 5u);
  ASSERT_EQ(rig.sent.RateUs.size(), 1u);
  EXPECT_FALSE(rig.sent.RateUs.front().Success);
  // Maps, rate-us and ad share this text, so a count of one also shows that the other two did not
  // give up.
  EXPECT_EQ(rig.Errors(MAPS_GIVE_UP), 1u);

  // Ad: one unreadable answer, then the sheet.
  EXPECT_EQ(rig.Errors(rig.loader.AdUrl + unreadable), 1u);
  ASSERT_EQ(rig.sent.Ad.size(), 1u);
  EXPECT_TRUE(rig.sent.Ad.front().Success);
  EXPECT_EQ(rig.sent.Ad.front().AdOnlineConfig.Cooldown, 30.5f);
  EXPECT_EQ(rig.sent.Ad.front().AdOnlineConfig.CountSpinRewardAd, 7);
  EXPECT_EQ(rig.sent.Ad.front().AdOnlineConfig.CountCoinRewardAd, 2500);

  // Maps: Map_2 first answered another sheet's columns; start 2 loads both.
  EXPECT_EQ(rig.Errors(rig.loader.MapUrl(2) + unreadable), 1u);
  ASSERT_EQ(rig.sent.Maps.size(), 1u);
  EXPECT_TRUE(rig.sent.Maps.front().Success);
  // One failed map repeats the whole set: start 2 asks for Map_1 again although it had a readable
  // sheet.
  EXPECT_EQ(rig.loader.MapsStarts(), 2);
  EXPECT_EQ(PricesOf(rig.sent.Maps.front().MapsConfigs.at(1), 0), (std::vector<int32_t>{20, 30}));
}

TEST(ConfigLoaderOnline, LateMapAnswerOfAnAbandonedStartFillsItsSlotWithoutAnEvent) {
  SheetService service;
  // Start 1: Map_1 is held back, Map_2 fails and makes start 2, whose two
  // requests answer at once.
  service.Script("Map_1", {HeldCsv(MapSheet(111, 112)), Csv(MapSheet(222, 223))});
  // Map_2's failure waits until Map_1 is held, so start 2's Map_1 request
  // can never reach the service first.
  service.Script("Map_2", {AfterHeld(1, Status(500)), Csv(MapSheet(333, 334))});
  LoaderRig rig(service.Base(), 2);
  rig.loader.loadConfigs();
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.sent.Maps.empty(); }));
  ASSERT_EQ(rig.sent.Maps.size(), 1u);
  EXPECT_TRUE(rig.sent.Maps.front().Success);
  // The event carries start 2's prices; start 1's answer with 111 is still held by the service at
  // this point.
  EXPECT_EQ(PricesOf(rig.sent.Maps.front().MapsConfigs.at(0), 0), (std::vector<int32_t>{222, 223}));
  EXPECT_EQ(rig.loader.MapsStarts(), 2);
  // Making a new start does not cancel the old start's requests, which is why a late answer has to
  // be reckoned with.
  ASSERT_EQ(service.Held(), 1);

  service.Release();
  // The late answer replaces 222 with 111 in the loader's own list. Calling front() is valid
  // because start 2 has already filled this entry.
  ASSERT_TRUE(rig.RunUntil([&] { return PricesOf(rig.loader.MapsConfigs().at(0), 0).front() == 111; }));
  rig.Settle();
  EXPECT_EQ(rig.sent.Maps.size(), 1u);
  EXPECT_EQ(PricesOf(rig.loader.MapsConfigs().at(1), 0), (std::vector<int32_t>{333, 334}));
  EXPECT_EQ(rig.loader.MapsStarts(), 2);
  EXPECT_EQ(rig.RequestErrors(rig.loader.MapUrl(2)), 1u);
}

// Unlike a map's late answer, which still fills its entry, a one-sheet kind's late answer changes
// nothing that is sent.
TEST(ConfigLoaderOnline, LateAnswerOfAnAbandonedOneSheetStartIsNeverSent) {
  SheetService service;
  const std::string sheet = "id,Type_slot,Count_slots,Type_Prize,Reward\n1,BigCoin,3,Coin,";
  service.Script("Slots", {HeldCsv(sheet + "1000\n"), Csv(sheet + "2000\n,,,,3000\n")});
  LoaderRig rig(service.Base(), 0);
  rig.loader.LoadSlotConfigs();
  // The first request must be holding its answer before start 2 is made. Otherwise start 2's
  // request could take the held answer, and the two would swap roles.
  ASSERT_TRUE(rig.RunUntil([&] { return service.Held() == 1; }));
  rig.loader.LoadSlotConfigs();  // start 2 replaces start 1, whose request goes on
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.sent.Slot.empty(); }));
  // Released only after start 2's event, so the old answer really arrives late; settling gives it
  // the frames to do harm in.
  service.Release();
  rig.Settle();

  ASSERT_EQ(rig.sent.Slot.size(), 1u);
  const auto& rows = rig.sent.Slot.front().SlotOnlineConfig.SlotOnlineDatas;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].TypeSlot, TypeSlot::BigCoin);
  EXPECT_EQ(rows[0].TypePrize, TypePrize::Coin);
  // The rewards of start 2 alone, with 3000 joined from the continuation line. The 1000 of start 1
  // must not appear.
  EXPECT_EQ(rows[0].Rewards, (std::vector<int32_t>{2000, 3000}));
  EXPECT_EQ(service.Requests("Slots"), 2);
  EXPECT_EQ(rig.capture.Count(Level::Error), 0u);
}

TEST(ConfigLoaderWiring, AMissingHttpClientOrSheetsConfigurationStopsTheWiring) {
  // False leaves out the HttpClient and true leaves out the SheetsConfig; the exception has to
  // name the one that is absent.
  for (const bool bindHttp : {false, true}) {
    engine::FrameTime time;
    engine::Scheduler scheduler{time};
    engine::HttpClient http;
    EventManager events;
    MapManagerSettings maps;
    SheetsConfig sheets;
    Container container(time, scheduler);
    container.Bind(events);
    container.Bind(maps);
    if (bindHttp) {
      container.Bind(http);
    } else {
      container.Bind(sheets);
    }
    ConfigLoader loader;
    try {
      loader.Inject(container);
      // FAIL() returns from the test instead of throwing a ContainerException, so the catch below
      // cannot swallow it.
      FAIL() << "wired without a collaborator";
    } catch (const ContainerException& e) {
      EXPECT_NE(std::string(e.what()).find(bindHttp ? "SheetsConfig" : "HttpClient"), std::string::npos) << e.what();
    }
  }
}

TEST(ConfigLoaderWiring, WithoutASheetsAddressEveryKindFailsAtOnce) {
  {
    engine::log::Capture capture;
    engine::FrameTime time;
    engine::Scheduler scheduler{time};
    engine::HttpClient http;
    EventManager events;
    MapManagerSettings maps;
    // One map gives the maps kind a sheet it would have to fetch, so its event can be a failure.
    // With an address and no maps it reports success.
    maps.Maps.resize(1);
    SheetsConfig sheets;
    sheets.ServiceBase.clear();
    engine::StateDump dump;
    Container container(time, scheduler);
    container.Bind(events);
    container.Bind(maps);
    container.Bind(http);
    container.Bind(sheets);
    container.Bind(dump);
    EventLog sent;
    // Subscribed before Initialize(), because the failures may be sent from within that call.
    sent.SubscribeTo(events);
    ConfigLoader loader;
    loader.Inject(container);
    loader.Initialize();
    // A frame polls the network first and then runs the scheduler. Twenty frames of 0.1 s give two
    // seconds of virtual time, in which a stray request or repeated event would show.
    engine::FixedStepDriver driver(time, 0.1, [&] {
      http.Poll();
      scheduler.Update();
    });
    driver.RunFrames(20);
    EXPECT_EQ(EventLog::Count(sent.Maps, false), 1);
    EXPECT_EQ(EventLog::Count(sent.Wheel, false), 1);
    EXPECT_EQ(EventLog::Count(sent.Slot, false), 1);
    EXPECT_EQ(EventLog::Count(sent.RateUs, false), 1);
    EXPECT_EQ(EventLog::Count(sent.Ad, false), 1);
    EXPECT_EQ(http.ActiveCount(), 0u);
    // Failing for lack of an address uses up none of the five starts, and no request error is
    // logged.
    EXPECT_EQ(loader.MapsStarts() + loader.WheelFortuneStarts() + loader.SlotStarts(), 0);
    EXPECT_EQ(capture.Count(Level::Error, "error request"), 0u);
    // One line for the whole loader, not one for each of the five kinds.
    EXPECT_EQ(capture.CountAny("the online sheets are not fetched"), 1u);
  }
}

}  // namespace
}  // namespace Tavrix::Config
