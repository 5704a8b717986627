// The page's side of the game: a plain error in place of a blank canvas when the files do not
// load, and the automation entry point, window.baize:
//   await baize.ready;              the game runs and takes commands
//   baize.run("tap StartButton")    runs automation lines at once; {status, answers, errors}
//   await baize.script(text)        the same a line at a time, letting the page breathe between
// Open the page as index.html?automation so that game time moves only by the commands.
Module.canvas = document.getElementById("canvas");
Module.baizeAutomated = /[?&]automation(&|=|$)/.test(window.location.search);

(function () {
  var answers = [], errors = [];
  window.baizeLog = [];
  var show = window.baizeShowError;

  Module.print = function (text) {
    answers.push(text);
    window.baizeLog.push(text);
    console.log(text);
  };
  Module.printErr = function (text) {
    errors.push(text);
    window.baizeLog.push(text);
    console.warn(text);
  };
  Module.setStatus = function (text) {
    var status = document.getElementById("baize-status");
    status.textContent = text || "";
    status.hidden = !text;
  };
  Module.onAbort = function (what) {
    show(String(what));
  };
  window.addEventListener("error", function (event) {
    show(event.message || String(event.error));
  });

  var ready = new Promise(function (resolve) {
    Module.baizeReady = function () {
      Module.setStatus("");
      window.baizeStarted = true;
      window.baizeFirstFrameAt = Module.baizeFirstFrameAt;
      window.baizeFrameMs = function () { return Module.baizeFrameMs; };
      resolve();
    };
  });

  function run(lines) {
    answers = [];
    errors = [];
    var status = Module.ccall("baize_command", "number", ["string"], [lines]);
    return { status: status, answers: answers, errors: errors };
  }

  window.baize = {
    ready: ready,
    run: run,
    script: function (text) {
      var lines = text.split("\n"), all = { status: 0, answers: [], errors: [] };
      return new Promise(function (resolve) {
        (function next() {
          if (!lines.length || all.status !== 0) return resolve(all);
          var result = run(lines.shift());
          all.status = result.status;
          all.answers = all.answers.concat(result.answers);
          all.errors = all.errors.concat(result.errors);
          setTimeout(next, 0);
        })();
      });
    },
  };
})();
