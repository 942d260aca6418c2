// The page's side of the program, run before it starts: the command line, and the player's
// data folder, kept in the browser's IndexedDB.
(function () {
  // A few of the game's options may come with the address: ?lang=Italian, ?seed=5. Only
  // these, and only values of their form: the address is anybody's to write.
  var query = new URLSearchParams(self.location ? self.location.search : "");
  var args = ["--data-dir", "/data"];
  var allowed = { lang: /^(English|Italian)$/, seed: /^\d{1,19}$/ };
  Object.keys(allowed).forEach(function (name) {
    var value = query.get(name);
    if (value && allowed[name].test(value)) args.push("--" + name, value);
  });
  Module.arguments = args;

  // Read back what an earlier visit stored before the game opens the folder.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("scopa-data");
    FS.syncfs(true, function (error) {
      if (error) console.warn("Scopa: what this browser kept of the game could not be read: " + error);
      removeRunDependency("scopa-data");
    });
  });

  // The game asks for a copy after every change of the store; copies never overlap, and
  // one asked for during another follows it.
  var copying = false, again = false;
  function copy() {
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn("Scopa: the game could not be kept in this browser: " + error);
      Module.scopaPersisted = (Module.scopaPersisted || 0) + 1;
      if (again) {
        again = false;
        copy();
      }
    });
  }
  Module.scopaPersist = function () {
    if (copying) again = true;
    else copy();
  };
  // True when everything the game wrote is in IndexedDB.
  Module.scopaPersistIdle = function () { return !copying && !again; };
  // Once more when the page is hidden or left, which on a phone may be its last chance.
  if (typeof document !== "undefined") {
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden" && Module.calledRun) Module.scopaPersist();
    });
  }
})();
