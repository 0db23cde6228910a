# Passes ctest's output through as it comes, and notes every test that failed and then passed on
# its second run (ctest --repeat until-pass:2). Such a test is still a fault: their names are
# listed under a heading of their own just before ctest's closing lines, which stay as ctest
# wrote them.
function report() {
  if (reported) return
  reported = 1
  if (count == 0) {
    print "No test needed a second run."
  } else {
    print "Tests that passed only on their second run (" count "):"
    for (i = 1; i <= count; ++i) print "  " order[i]
  }
  print ""
}

# A result line: "[k/n ]Test #i: name ....... status  t sec".
/^ *([0-9]+\/[0-9]+ +)?Test +#[0-9]+: [^ ]+ / {
  rest = $0
  sub(/^ *([0-9]+\/[0-9]+ +)?Test +#/, "", rest)
  number = rest
  sub(/:.*/, "", number)
  name = rest
  sub(/^[0-9]+: /, "", name)
  sub(/ .*/, "", name)
  if ($0 ~ / Passed +[0-9.]+ sec/) {
    if ((number in failed) && !(number in listed)) {
      listed[number] = 1
      order[++count] = name
    }
  } else if ($0 !~ /\*\*\*(Skipped|Not Run)/) {
    failed[number] = 1
  }
}

/^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/ { report() }

{ print; fflush() }

END { report() }
